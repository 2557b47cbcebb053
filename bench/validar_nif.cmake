kv_bench(validar_nif ${CMAKE_CURRENT_SOURCE_DIR}/validar_nif.cpp LIBS KVM03_Utiles)
