# The operation list over 100,000 operations: opening it (definition, count, first window)
# and showing windows anywhere in it, in default order and sorted by name.
kv_bench(principal_lista ${CMAKE_CURRENT_LIST_DIR}/principal_lista.cpp LIBS principal)
if(TARGET principal_lista)
  target_compile_definitions(principal_lista PRIVATE KV_APP_DIR="${KV_APP_DIR}")
  add_dependencies(principal_lista kv_datos)
endif()
