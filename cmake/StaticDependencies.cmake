# Release builds link ICU, cairo (with its font, image and X libraries), WebP, libuuid and SQLite from their static
# archives: a host is a process per request, and the dynamic loader spent about half of a bare host start-up
# mapping and relocating those 26 shared libraries. libstdc++, simdjson and libplist (Debian ships no archive of
# the last two) stay shared, as does the C library, so that one copy of each is in the process. Sanitizer and fuzz
# builds link as usual.
set(_static_default OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT QUILLET_SANITIZE AND NOT QUILLET_FUZZ)
    set(_static_default ON)
endif()
option(QUILLET_STATIC_DEPENDENCIES "Link ICU, cairo, WebP, libuuid and SQLite statically" ${_static_default})

# The archives of the named libraries (pkg-config's static list) where Debian ships one, the C library's parts
# and the libraries without an archive as names to link shared.
function(quillet_static_link_items out)
    set(_archives)
    set(_shared)
    foreach(_name IN LISTS ARGN)
        if(_name MATCHES "^(c|m|pthread|dl|rt)$")
            list(APPEND _shared ${_name})
            continue()
        endif()
        find_library(_archive NAMES lib${_name}.a NO_CACHE)
        if(_archive)
            list(APPEND _archives ${_archive})
        else()
            list(APPEND _shared ${_name})
        endif()
        unset(_archive)
    endforeach()
    list(REMOVE_DUPLICATES _archives)
    list(REMOVE_DUPLICATES _shared)
    set(${out} "$<LINK_GROUP:RESCAN,${_archives}>" ${_shared} PARENT_SCOPE)
endfunction()

# An imported library linked from the archive of that name instead of its shared library.
function(quillet_link_archive target archive)
    find_library(_path NAMES ${archive} NO_CACHE REQUIRED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${_path} IMPORTED_LOCATION_RELEASE ${_path}
                                               IMPORTED_LOCATION_DEBUG ${_path})
endfunction()

if(QUILLET_STATIC_DEPENDENCIES)
    foreach(_module CAIRO WEBP UUID)
        quillet_static_link_items(_items ${${_module}_STATIC_LIBRARIES})
        set_target_properties(PkgConfig::${_module} PROPERTIES INTERFACE_LINK_LIBRARIES "${_items}")
    endforeach()
    quillet_link_archive(ICU::i18n libicui18n.a)
    quillet_link_archive(ICU::uc libicuuc.a)
    find_library(_icu_data NAMES libicudata.a NO_CACHE REQUIRED)
    set_target_properties(ICU::i18n PROPERTIES INTERFACE_LINK_LIBRARIES ICU::uc)
    set_target_properties(ICU::uc PROPERTIES INTERFACE_LINK_LIBRARIES "${_icu_data};Threads::Threads;m;${CMAKE_DL_LIBS}")
    quillet_link_archive(SQLite::SQLite3 libsqlite3.a)
    set_target_properties(SQLite::SQLite3 PROPERTIES INTERFACE_LINK_LIBRARIES "Threads::Threads;m;${CMAKE_DL_LIBS}")
endif()
