# A module is one source directory built as one library; its tests are the files named *Tests.cpp beside the
# code, gathered into one test executable per top-level directory. Every test file is a translation unit of its
# own (but see QUILLET_TEST_GROUPS), so that editing one recompiles only it.
function(quillet_module name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER _sources EXCLUDE REGEX "Tests\\.cpp$")
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    quillet_warnings(${name})
    quillet_precompile(${name} LIBRARY)
endfunction()

# CI's clean builds compile the test files of a directory in groups of up to eight, one translation unit per group
# (QUILLET_TEST_GROUPS, `make test TEST_GROUPS=ON`), so that the headers and templates the files share are compiled
# once per group. A group shares its names at file scope, anonymous namespaces included: two files of a directory
# that define the same name break the grouped build, and the fix is a name of each file's own (no file is left
# out of its group). Every other build compiles each file on its own.
option(QUILLET_TEST_GROUPS "Compile the test files of a directory in groups of up to eight (CI)" OFF)

function(quillet_test_groups target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    foreach(_source IN LISTS ARGN)
        file(RELATIVE_PATH _relative ${CMAKE_CURRENT_SOURCE_DIR} ${_source})
        get_filename_component(_directory ${_relative} DIRECTORY)
        string(MAKE_C_IDENTIFIER "${_directory}" _directory)
        if(NOT DEFINED _count_${_directory})
            set(_count_${_directory} 0)
        endif()
        math(EXPR _group "${_count_${_directory}} / 8")
        set_source_files_properties(${_source} PROPERTIES UNITY_GROUP ${_directory}_${_group})
        math(EXPR _count_${_directory} "${_count_${_directory}} + 1")
    endforeach()
endfunction()

# ctest runs a test executable as SHARDS processes, each running every SHARDS-th test case (GoogleTest's
# sharding), so that ctest -j keeps the cores busy without starting a process per test case. With
# QUILLET_TEST_PER_CASE each test case is a ctest test of its own.
function(quillet_module_tests name dir)
    cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*Tests.cpp)
    if(NOT _tests)
        return()
    endif()
    add_executable(${name} ${_tests})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} quillet_testing GTest::gtest_main GTest::gmock)
    quillet_warnings(${name})
    quillet_precompile(${name} TEST)
    if(QUILLET_TEST_GROUPS)
        quillet_test_groups(${name} ${_tests})
    endif()
    if(QUILLET_TEST_PER_CASE)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
        return()
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR _last "${ARG_SHARDS} - 1")
    foreach(_index RANGE ${_last})
        set(_test ${name}.${_index})
        add_test(NAME ${_test} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${_test} PROPERTIES ENVIRONMENT
                             "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${_index}")
    endforeach()
endfunction()
