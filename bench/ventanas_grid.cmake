# Rows per second through the grid controller: query, rows into instances, grid lines.
kv_bench(ventanas_grid ${CMAKE_CURRENT_LIST_DIR}/ventanas_grid.cpp LIBS KV03_Ventanas KV03_Deposito)
target_include_directories(ventanas_grid PRIVATE ${PROJECT_SOURCE_DIR}/dll/ventanas/tests)
