# MD5, DCL implode and explode throughput beside md5sum and node-pkware on the same data.
kv_bench(anexos_md5_dcl ${CMAKE_CURRENT_SOURCE_DIR}/anexos_md5_dcl.cpp LIBS KVM03_Anexos)
target_compile_definitions(anexos_md5_dcl PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
