# PDF417 pictures per second: whole runs of the barcode object and the encoder layer alone.
kv_bench(anexos_pdf417 ${CMAKE_CURRENT_LIST_DIR}/anexos_pdf417.cpp LIBS KVM03_Anexos)
