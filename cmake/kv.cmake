# Shared helpers: one call makes a library from its folder's sources, one its test program,
# one a benchmark. Every target they make gets the same warnings.

# -Werror is for CI (tools/test turns it on when CI=1); a developer's build only warns.
option(KV_WERROR "Treat compiler warnings as errors" OFF)

# kv_warnings(<target>): the project's warning set on one target.
function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${KV_WERROR}>:-Werror>)
endfunction()

# kv_library(<target> [ALIAS <second name>] [FOLDERS <folders>...] [EXCLUDE <files>...]
#            [LIBS <targets>...])
# Compiles every .cpp of the current folder (or of each of FOLDERS, below it) and of its
# internal/ folder (tests/ excluded), less the EXCLUDE files. Headers in internal/ are for the
# library itself; tools/check-includes keeps other libraries out of them.
function(kv_library target)
  cmake_parse_arguments(KV "" "ALIAS" "FOLDERS;EXCLUDE;LIBS" ${ARGN})
  set(sources)
  set(headers)
  foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${KV_FOLDERS})
    if(KV_FOLDERS AND dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB cpp CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/internal/*.cpp)
    file(GLOB h CONFIGURE_DEPENDS ${dir}/*.h ${dir}/internal/*.h)
    list(APPEND sources ${cpp})
    list(APPEND headers ${h})
  endforeach()
  foreach(file ${KV_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    kv_warnings(${target})
    target_link_libraries(${target} PUBLIC ${KV_LIBS})
  else()
    # A library whose sources are still to come: headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${KV_LIBS})
  endif()
  if(KV_ALIAS)
    add_library(${KV_ALIAS} ALIAS ${target})
  endif()
endfunction()

# kv_tests(<target> [FOLDERS <folders>...] [DATA <folder>] [LIBS <targets>...])
# One GoogleTest program from the tests/*.cpp of the current folder (or of each of FOLDERS,
# below it), with KV_TEST_DATA naming DATA (tests/data by default), run from the folder
# given by KV_TEST_WORKDIR (the build folder by default). Every test program links the
# shared test support (plataforma/pruebas), whose main points the folders of the programs at
# a scratch folder of the process.
function(kv_tests target)
  cmake_parse_arguments(KV "" "DATA" "FOLDERS;LIBS" ${ARGN})
  if(NOT KV_DATA)
    set(KV_DATA tests/data)
  endif()
  set(sources)
  foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${KV_FOLDERS})
    if(KV_FOLDERS AND dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB cpp CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
    list(APPEND sources ${cpp})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  kv_warnings(${target})
  target_link_libraries(${target} PRIVATE ${KV_LIBS} kv_pruebas kv_pruebas_main GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KV_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${KV_DATA}"
    KV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KV_HEADLESS=1")
endfunction()

# kv_bench(<target> <source> [LIBS <targets>...]): a hand-run benchmark, never part of the tests.
function(kv_bench target source)
  cmake_parse_arguments(KV "" "" "LIBS" ${ARGN})
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  kv_warnings(${target})
  target_link_libraries(${target} PRIVATE ${KV_LIBS} kv_pruebas)
  if(TARGET benchmark::benchmark)
    target_link_libraries(${target} PRIVATE benchmark::benchmark)
  endif()
  set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${target})
endfunction()
