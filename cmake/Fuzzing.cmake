# QUILLET_FUZZ builds the libFuzzer targets of fuzz/ (clang only; `make fuzz` configures it): every library is
# instrumented for coverage and checked by AddressSanitizer and UndefinedBehaviorSanitizer, and each target links
# libFuzzer's driver. They are optimised and carry debug information as fuzz targets usually do (-O1, line tables
# only): a finding's stack needs file and line, not variables, and the lighter build leaves CI its time.
option(QUILLET_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)
if(QUILLET_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUILLET_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -O1 -gline-tables-only)
    add_link_options(-fsanitize=address,undefined)
endif()
