# Precompiled headers: the standard headers most sources include, and GoogleTest for the tests. simdjson and
# nlohmann are left out: only the sources that decode or encode include them, and loading a larger precompiled
# header costs every other source more than those few save. Turn off to check that every file includes what it
# uses.
option(QUILLET_PCH "Precompile the standard headers (and GoogleTest for the tests)" ON)

set(QUILLET_PCH_LIBRARY
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <mutex> <optional>
    <set> <string> <string_view> <thread> <tuple> <utility> <variant> <vector>)
set(QUILLET_PCH_TEST ${QUILLET_PCH_LIBRARY} <gtest/gtest.h>)

# Gives the target the precompiled headers of its kind (LIBRARY or TEST). The first target of a kind builds them
# and the others reuse them, as all targets of a kind compile with the same flags and definitions.
function(quillet_precompile target kind)
    if(NOT QUILLET_PCH)
        return()
    endif()
    get_property(_owner GLOBAL PROPERTY QUILLET_PCH_OWNER_${kind})
    if(_owner)
        target_precompile_headers(${target} REUSE_FROM ${_owner})
    else()
        set_property(GLOBAL PROPERTY QUILLET_PCH_OWNER_${kind} ${target})
        target_precompile_headers(${target} PRIVATE ${QUILLET_PCH_${kind}})
    endif()
endfunction()
