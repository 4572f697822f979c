# The fuzz targets: fuzz/TARGET.cpp checks one input, fuzz/corpus/TARGET holds its seed inputs.
set(DELTAQ_FUZZ_TARGETS parse_number format_result calc_btn_click)
