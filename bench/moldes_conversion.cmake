# Amounts and dates through the object definition, beside plain C library loops.
kv_bench(moldes_conversion ${CMAKE_CURRENT_LIST_DIR}/moldes_conversion.cpp LIBS KV03_Moldes)
