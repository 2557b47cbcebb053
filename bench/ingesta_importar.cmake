# Operation records imported end to end: the file read and checked through the wizard's
# processing run and the main program's callbacks, then stored in a SQLite data database.
kv_bench(ingesta_importar ${CMAKE_CURRENT_LIST_DIR}/ingesta_importar.cpp LIBS principal principal_pruebas KV03_Ingesta)
if(TARGET ingesta_importar)
  target_compile_definitions(ingesta_importar PRIVATE KV_APP_DIR="${KV_APP_DIR}" KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(ingesta_importar kv_datos)
endif()
