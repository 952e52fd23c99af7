# Our own code builds warning-free; designated initialisers leave members at their defaults on purpose.
# GCC 12's flow-based warnings give false positives inside libstdc++ (variant, optional, string) once the
# optimiser inlines it, so optimised GCC builds leave those four out; the Debug and sanitizer builds keep them.
function(quillet_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-maybe-uninitialized -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow>)
endfunction()
