# Every compile goes through ccache when it is installed (it is not required): a rebuild after a branch switch or
# in a fresh build directory then costs only the files whose inputs changed. ccache caches the precompiled headers
# and the files that use them when it may ignore the time macros and the defines of a precompiled header (no
# source uses __DATE__ or __TIME__) and the time stamps of headers made during the build (the precompiled ones),
# and when clang leaves its time stamp out of a precompiled header, so that a cached one is still accepted.
option(QUILLET_CCACHE "Compile through ccache when it is installed" ON)
find_program(QUILLET_CCACHE_PROGRAM ccache)
if(QUILLET_CCACHE AND QUILLET_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(_launcher ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${QUILLET_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
    message(STATUS "Compiling through ${QUILLET_CCACHE_PROGRAM}")
endif()
