# The print module's diskette file and Internet file from data files of 10,000 to 1,000,000
# operations, each beside a plain Python script doing the same job in the same run; and the
# diskette outputs alone from the declarations' record files.
kv_bench(papel_disquete ${CMAKE_CURRENT_SOURCE_DIR}/papel_disquete.cpp LIBS KVM91703_salidas modimp_pruebas)
target_compile_definitions(papel_disquete PRIVATE KV_APP_DIR="${KV_APP_DIR}")
add_dependencies(papel_disquete KVM91703 banco_medir)
