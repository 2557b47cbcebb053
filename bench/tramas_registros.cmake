kv_bench(tramas_registros ${CMAKE_CURRENT_SOURCE_DIR}/tramas_registros.cpp LIBS KVM03_Tramas)
