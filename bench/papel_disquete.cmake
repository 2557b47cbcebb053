# A presentation of 100,000 operations from the data file, and from the declarations' record
# files, to the diskette file in its destination folder (target: under 2 seconds).
kv_bench(papel_disquete ${CMAKE_CURRENT_SOURCE_DIR}/papel_disquete.cpp LIBS KVM91703_salidas modimp_pruebas)
target_compile_definitions(papel_disquete PRIVATE KV_APP_DIR="${KV_APP_DIR}")
add_dependencies(papel_disquete KVM91703)
