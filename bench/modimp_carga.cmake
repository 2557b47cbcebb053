kv_bench(modimp_carga ${CMAKE_CURRENT_SOURCE_DIR}/modimp_carga.cpp LIBS modimp)
target_compile_definitions(modimp_carga PRIVATE KV_APP_DIR="${KV_APP_DIR}"
  KV_FORMATOS_DATOS="${PROJECT_SOURCE_DIR}/print_module/tests/data/F_ENT.TXT")
add_dependencies(modimp_carga kv_prn)
target_compile_options(modimp_carga PRIVATE -Wall -Wextra)
