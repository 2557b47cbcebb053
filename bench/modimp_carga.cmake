kv_bench(modimp_carga ${CMAKE_CURRENT_SOURCE_DIR}/modimp_carga.cpp LIBS modimp)
target_compile_definitions(modimp_carga PRIVATE KV_APP_DIR="${KV_APP_DIR}"
  KV_FORMATOS_DATOS="${KV_APP_DIR}/MODIMP/_PRN/F_ENT.TXT")
add_dependencies(modimp_carga kv_prn)
target_compile_options(modimp_carga PRIVATE -Wall -Wextra)
