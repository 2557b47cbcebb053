# The keyed collection's adds, look-ups and iteration by size, beside a std::unordered_map of
# case-folded keys.
kv_bench(plataforma_coleccion ${CMAKE_CURRENT_LIST_DIR}/plataforma_coleccion.cpp LIBS plataforma)
