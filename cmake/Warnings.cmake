# Our own code builds warning-free; designated initialisers leave members at their defaults on purpose.
function(quillet_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
    # When optimising, GCC 12 reports false -Wrestrict inside std::string's operator+ and false
    # -Wmaybe-uninitialized inside std::variant's copies, in the standard library's own headers.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
    endif()
endfunction()
