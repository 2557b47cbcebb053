# Runs test programs as a developer would, with none of the folders of the programs set in the
# environment and HOME pointed at a new empty folder, and fails when anything appears under it:
# the tests must write only into their own scratch folders.
# cmake -DCASA=<folder> -DPROGRAMAS=<program>@<gtest filter>,... -P NadaEnLaCasa.cmake
file(REMOVE_RECURSE "${CASA}")
file(MAKE_DIRECTORY "${CASA}")
string(REPLACE "," ";" pares "${PROGRAMAS}")
foreach(par IN LISTS pares)
  string(REPLACE "@" ";" partes "${par}")
  list(GET partes 0 programa)
  list(GET partes 1 filtro)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=KTB_DATOS --unset=KTB_WINDIR --unset=XDG_CONFIG_HOME
            --unset=XDG_DATA_HOME --unset=XDG_CACHE_HOME --unset=TMPDIR
            --unset=KV_PRUEBA_AISLADA "HOME=${CASA}"
            "${programa}" "--gtest_filter=${filtro}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${programa} --gtest_filter=${filtro} failed (${rc}):\n${salida}")
  endif()
endforeach()
file(GLOB_RECURSE dejado LIST_DIRECTORIES true "${CASA}/*" "${CASA}/.*")
if(dejado)
  string(REPLACE ";" "\n" dejado "${dejado}")
  message(FATAL_ERROR "the tests wrote into the user's home folder:\n${dejado}")
endif()
file(REMOVE_RECURSE "${CASA}")
