# Our own code builds warning-free; designated initialisers leave members at their defaults on purpose.
function(quillet_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
