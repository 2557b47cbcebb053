# The declaration model: operations saved through the entity's saver (one transaction for all,
# and one per save), loaded back as a declaration's list, and the presentation data file gathered
# from the database and written, beside a plain Python writer of the same records.
kv_bench(principal_modelo ${CMAKE_CURRENT_LIST_DIR}/principal_modelo.cpp LIBS principal)
target_compile_definitions(principal_modelo PRIVATE KV_APP_DIR="${KV_APP_DIR}")
add_dependencies(principal_modelo kv_datos kv_prn)
# GCC 12 at -O2 flags a string copy inlined into this benchmark's loop as overlapping
# (-Wrestrict), falsely; with warnings as errors it stopped the benchmarks target.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(principal_modelo PRIVATE -Wno-restrict)
endif()
