# Our own code builds warning-free; designated initialisers leave members at their defaults on purpose.
# GCC 12's optimiser reports false -Wrestrict and -Wmaybe-uninitialized positives inside std::string and
# std::variant (GCC bugs 105651, 105562); optimised builds leave those two to the debug build.
function(quillet_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict -Wno-maybe-uninitialized>)
endfunction()
