# The viewer opening a diskette file of 10,000, 100,000 and 1,000,000 records (load, tree, first
# show), beside a plain Python parse of the same file that links each record to its parent.
kv_bench(visor_carga ${CMAKE_CURRENT_SOURCE_DIR}/visor_carga.cpp LIBS KV03_Lupa)
target_compile_definitions(visor_carga PRIVATE KV_APP_DIR="${KV_APP_DIR}"
  KV_TEST_DATA="${PROJECT_SOURCE_DIR}/dll/lupa/tests/data")
add_dependencies(visor_carga kv_visor banco_medir)
target_include_directories(visor_carga PRIVATE ${PROJECT_SOURCE_DIR}/dll/lupa/tests)
