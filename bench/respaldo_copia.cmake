# Backup and restore through the main window's menu commands on a database the program's own
# import filled, beside the sqlite3 shell with gzip -6, and gunzip with the shell's integrity check.
kv_bench(respaldo_copia ${CMAKE_CURRENT_LIST_DIR}/respaldo_copia.cpp LIBS principal principal_pruebas KV03_Ingesta KV03_Respaldo)
if(TARGET respaldo_copia)
  target_compile_definitions(respaldo_copia PRIVATE KV_APP_DIR="${KV_APP_DIR}" KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(respaldo_copia kv_datos kv_prn banco_medir)
endif()
