# The presentation file copied in numbered parts, and the error file written item by item.
kv_bench(rumbo_copia ${CMAKE_CURRENT_LIST_DIR}/rumbo_copia.cpp LIBS KVM03_Rumbo)
