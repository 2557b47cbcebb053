# The child-process measurer the process benchmarks run their programs and baselines through:
# time, peak memory and bytes of one child, from a small process of its own.
add_executable(banco_medir ${CMAKE_CURRENT_LIST_DIR}/banco_medir.cpp)
kv_warnings(banco_medir)
set_target_properties(banco_medir PROPERTIES EXCLUDE_FROM_ALL TRUE)
if(NOT TARGET benchmarks)
  add_custom_target(benchmarks)
endif()
add_dependencies(benchmarks banco_medir)
