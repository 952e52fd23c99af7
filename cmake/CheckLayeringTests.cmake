# The layering check's own test: in a small tree of two widget families, an include of the other family fails the
# check however it is spelt, and the same tree without it passes.
#   cmake -DCHECK=<CheckLayering.cmake> -DWORK=<scratch directory> -P CheckLayeringTests.cmake
cmake_policy(VERSION 3.25)
set(_spellings
    "\"QuilletWidgetExtension/LargeListWidgets/Large.h\""
    "\"../LargeListWidgets/Large.h\""
    "<QuilletWidgetExtension/LargeListWidgets/Large.h>"
    "\"./../LargeListWidgets/Large.h\""
    "\"../../QuilletWidgetExtension/LargeListWidgets/Large.h\"")

function(_make_tree _root _include)
    file(REMOVE_RECURSE "${_root}")
    foreach(_dir LargeListWidgets WeekDateWidgets WidgetParts TaskRowCells)
        file(MAKE_DIRECTORY "${_root}/QuilletWidgetExtension/${_dir}")
    endforeach()
    file(WRITE "${_root}/QuilletWidgetExtension/LargeListWidgets/Large.h" "#pragma once\n")
    file(WRITE "${_root}/QuilletWidgetExtension/WidgetParts/Shell.h" "#pragma once\n")
    file(WRITE "${_root}/QuilletWidgetExtension/WeekDateWidgets/Week.cpp"
         "#include <vector>\n#include \"../WidgetParts/Shell.h\"\n${_include}\n")
endfunction()

function(_check _root _out)
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${_root} -P ${CHECK} RESULT_VARIABLE _result
                    OUTPUT_QUIET ERROR_QUIET)
    set(${_out} ${_result} PARENT_SCOPE)
endfunction()

set(_failures "")
_make_tree("${WORK}/clean" "")
_check("${WORK}/clean" _result)
if(NOT _result EQUAL 0)
    string(APPEND _failures "  a tree without a cross-family include fails the check\n")
endif()
foreach(_spelling IN LISTS _spellings)
    _make_tree("${WORK}/planted" "#include ${_spelling}")
    _check("${WORK}/planted" _result)
    if(_result EQUAL 0)
        string(APPEND _failures "  #include ${_spelling} in another family passes the check\n")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}/clean" "${WORK}/planted")
if(_failures)
    message(FATAL_ERROR "layering check:\n${_failures}")
endif()
