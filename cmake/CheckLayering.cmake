# Fails when a file includes a header of a layer above its own, or of another widget family. Run as a test:
#   cmake -DROOT=<source dir> -P CheckLayering.cmake
# Each rule: a directory, then the include prefixes its files must not use.
cmake_policy(VERSION 3.25)
set(_programs "QuilletWidgetExtension/ QuilletIntents/ QuilletShare/ ZuvoWatch/ Hosts/")
set(_rules
    "Platform|QuilletCore/ ${_programs}"
    "QuilletCore/TaskRulesCore|QuilletCore/WidgetDataLayer/ ${_programs}"
    "QuilletCore/WidgetDataLayer|${_programs}"
    "QuilletWidgetExtension|QuilletIntents/ QuilletShare/ ZuvoWatch/ Hosts/"
    "QuilletIntents|QuilletWidgetExtension/ QuilletShare/ ZuvoWatch/ Hosts/"
    "QuilletShare|QuilletCore/ QuilletWidgetExtension/ QuilletIntents/ ZuvoWatch/ Hosts/"
    "ZuvoWatch|QuilletCore/WidgetDataLayer/ QuilletWidgetExtension/ QuilletIntents/ QuilletShare/ Hosts/")

# Inside the widget extension: every directory but WidgetParts and TaskRowCells is a widget family. A family
# includes WidgetParts/ and TaskRowCells/, never another family; WidgetParts/ includes TaskRowCells/ and no family;
# TaskRowCells/ includes neither.
file(GLOB _entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/QuilletWidgetExtension/*")
set(_families "")
foreach(_entry IN LISTS _entries)
    if(IS_DIRECTORY "${ROOT}/${_entry}" AND NOT _entry MATCHES "/(WidgetParts|TaskRowCells)$")
        list(APPEND _families "${_entry}/")
    endif()
endforeach()
foreach(_family IN LISTS _families)
    set(_others ${_families})
    list(REMOVE_ITEM _others "${_family}")
    list(JOIN _others " " _others)
    string(REGEX REPLACE "/$" "" _dir "${_family}")
    list(APPEND _rules "${_dir}|${_others}")
endforeach()
list(JOIN _families " " _all_families)
list(APPEND _rules "QuilletWidgetExtension/WidgetParts|${_all_families}"
     "QuilletWidgetExtension/TaskRowCells|QuilletWidgetExtension/WidgetParts/ ${_all_families}")

# Inside Platform the frameworks build on one another one way, from the bottom up: each may include its own
# headers and those of the frameworks it names, all of them listed above it; a framework not listed may include
# Foundation alone.
set(_platform_layers
    "Foundation|"
    "AppIntents|Foundation"
    "Intents|Foundation"
    "ActivityKit|Foundation"
    "Analytics|Foundation"
    "Database|Foundation"
    "Store|Foundation"
    "Connectivity|Foundation"
    "WatchKit|Foundation"
    "UI|Foundation AppIntents"
    "ShareKit|Foundation UI"
    "WidgetKit|Foundation AppIntents Intents ActivityKit UI")

file(GLOB _platform_modules LIST_DIRECTORIES true RELATIVE "${ROOT}/Platform" "${ROOT}/Platform/*")
list(FILTER _platform_modules EXCLUDE REGEX "\\.")
set(_listed "")
foreach(_layer IN LISTS _platform_layers)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" _ "${_layer}")
    set(_module "${CMAKE_MATCH_1}")
    string(REPLACE " " ";" _allowed "${CMAKE_MATCH_2}")
    foreach(_below IN LISTS _allowed)
        if(NOT _below IN_LIST _listed)
            message(FATAL_ERROR "Platform layers: ${_module} builds on ${_below}, which is not listed above it")
        endif()
    endforeach()
    list(APPEND _listed ${_module})
    set(_allowed_${_module} ${_allowed})
endforeach()
foreach(_module IN LISTS _platform_modules)
    if(NOT _module IN_LIST _listed)
        set(_allowed_${_module} Foundation)
    endif()
    set(_forbidden "")
    foreach(_other IN LISTS _platform_modules)
        if(NOT _other STREQUAL _module AND NOT _other IN_LIST _allowed_${_module})
            string(APPEND _forbidden " Platform/${_other}/")
        endif()
    endforeach()
    string(STRIP "${_forbidden}" _forbidden)
    if(_forbidden)
        list(APPEND _rules "Platform/${_module}|${_forbidden}")
    endif()
endforeach()

# An include is judged by the project file it names, however it is spelt: quoted or in angle brackets, from the
# root ("QuilletWidgetExtension/...") or relative to the including file ("../LargeListWidgets/..."). A name that
# resolves to no project file (a system or library header) is not judged.
function(_resolve_include _file _name _out)
    get_filename_component(_here "${_file}" DIRECTORY)
    get_filename_component(_beside "${_here}/${_name}" ABSOLUTE)
    get_filename_component(_rooted "${ROOT}/${_name}" ABSOLUTE)
    set(_resolved "")
    if(EXISTS "${_beside}" AND NOT IS_DIRECTORY "${_beside}")
        set(_resolved "${_beside}")
    elseif(EXISTS "${_rooted}" AND NOT IS_DIRECTORY "${_rooted}")
        set(_resolved "${_rooted}")
    elseif(_name MATCHES "^\\.")
        set(_resolved "${_beside}")
    endif()
    if(_resolved)
        file(RELATIVE_PATH _resolved "${ROOT}" "${_resolved}")
        if(_resolved MATCHES "^\\.\\./")
            set(_resolved "")
        endif()
    endif()
    set(${_out} "${_resolved}" PARENT_SCOPE)
endfunction()

set(_violations "")
foreach(_rule IN LISTS _rules)
    string(REPLACE "|" ";" _parts "${_rule}")
    list(GET _parts 0 _dir)
    list(GET _parts 1 _forbidden)
    string(REPLACE " " ";" _forbidden "${_forbidden}")
    file(GLOB_RECURSE _files "${ROOT}/${_dir}/*.h" "${ROOT}/${_dir}/*.cpp")
    foreach(_file IN LISTS _files)
        file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(_line IN LISTS _includes)
            if(NOT _line MATCHES "include[ \t]*[\"<]([^\">]+)[\">]")
                continue()
            endif()
            _resolve_include("${_file}" "${CMAKE_MATCH_1}" _target)
            if(NOT _target)
                continue()
            endif()
            foreach(_prefix IN LISTS _forbidden)
                string(FIND "${_target}" "${_prefix}" _at)
                if(_at EQUAL 0)
                    file(RELATIVE_PATH _relative "${ROOT}" "${_file}")
                    string(STRIP "${_line}" _line)
                    string(APPEND _violations "  ${_relative}: ${_line} (${_target})\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(_violations)
    message(FATAL_ERROR "Includes of a higher layer or another widget family:\n${_violations}")
endif()
