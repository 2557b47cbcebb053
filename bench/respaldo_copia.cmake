# Backup and restore of a data database of 1,000,000 operations, in MB per second each way.
kv_bench(respaldo_copia ${CMAKE_CURRENT_LIST_DIR}/respaldo_copia.cpp LIBS KV03_Respaldo)
