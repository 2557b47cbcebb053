# A printed presentation of 20 declarants with 50 operations each into a PDF file, each with its
# form page and its barcode page (prints pages per second).
kv_bench(papel_impreso ${CMAKE_CURRENT_SOURCE_DIR}/papel_impreso.cpp LIBS KVM03_Papel KVM03_Anexos KVM91703_salidas modimp_pruebas zint::zint)
target_compile_definitions(papel_impreso PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KV_APP_DIR="${KV_APP_DIR}")
add_dependencies(papel_impreso papel_fondos_wmf KVM91703 banco_medir)
