# Warnings on, and floating point kept exact: the pixel blends and the piece cut depend on
# every float operation rounding as written, so contraction into fused multiply-adds is off and
# no fast-math flag is ever used.
add_compile_options(-Wall -Wextra -ffp-contract=off)

if(JIGSAW_SANITIZE AND JIGSAW_TSAN)
    message(FATAL_ERROR "JIGSAW_SANITIZE and JIGSAW_TSAN cannot be combined")
endif()
if(JIGSAW_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(JIGSAW_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
