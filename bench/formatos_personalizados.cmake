# Custom format files saved and loaded whole, beside a plain read and write of the same bytes.
kv_bench(formatos_personalizados ${CMAKE_CURRENT_LIST_DIR}/formatos_personalizados.cpp LIBS KVM03_Tramas)
