# A presentation of 100,000 operations from the declarations' record files to the diskette
# file in its destination folder (target: under 2 seconds).
kv_bench(papel_disquete ${CMAKE_CURRENT_SOURCE_DIR}/papel_disquete.cpp LIBS KVM91703_salidas)
