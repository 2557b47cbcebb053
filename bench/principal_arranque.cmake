# The main program's start-up to its main window, as a process, on a database the program's own
# import filled, beside a Qt window that opens and counts the same database.
kv_bench(principal_arranque ${CMAKE_CURRENT_LIST_DIR}/principal_arranque.cpp LIBS principal principal_pruebas KV03_Ingesta)
if(TARGET principal_arranque)
  target_compile_definitions(principal_arranque PRIVATE KV_APP_DIR="${KV_APP_DIR}" KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(principal_arranque kv_datos kv_prn TR917_2003 banco_medir)
endif()
