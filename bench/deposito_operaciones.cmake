# Operation rows written through the SQL generator and the storage and read back, beside raw SQLite.
kv_bench(deposito_operaciones ${CMAKE_CURRENT_LIST_DIR}/deposito_operaciones.cpp LIBS KV03_Sentencias KV03_Deposito PkgConfig::SQLITE3)
target_compile_definitions(deposito_operaciones PRIVATE KV_APP_DIR="${KV_APP_DIR}")
add_dependencies(deposito_operaciones kv_datos)
