# INI reads and writes, per call and on one document, beside QSettings and a bare read of the file.
kv_bench(plataforma_ini ${CMAKE_CURRENT_LIST_DIR}/plataforma_ini.cpp LIBS plataforma)
