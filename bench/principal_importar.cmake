# Operation records imported through the program's own model: the file read with the program's
# record formats, checked by its rules and stored by its entities' savers in a copy of BDV.mdb.
kv_bench(principal_importar ${CMAKE_CURRENT_LIST_DIR}/principal_importar.cpp LIBS principal principal_pruebas KV03_Ingesta)
if(TARGET principal_importar)
  target_compile_definitions(principal_importar PRIVATE KV_APP_DIR="${KV_APP_DIR}" KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(principal_importar kv_datos kv_prn TR917_2003)
endif()
