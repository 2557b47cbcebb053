# Backup and restore of a data database of 10,000 to 1,000,000 operations, in MB per second each
# way, beside the sqlite3 shell with gzip and gunzip.
kv_bench(respaldo_copia ${CMAKE_CURRENT_LIST_DIR}/respaldo_copia.cpp LIBS KV03_Respaldo)
