# INI reads as the programs make them at start-up: many keys, each call parsing the file anew.
kv_bench(plataforma_ini ${CMAKE_CURRENT_LIST_DIR}/plataforma_ini.cpp LIBS plataforma)
