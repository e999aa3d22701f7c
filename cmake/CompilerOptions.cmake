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
if(JIGSAW_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "JIGSAW_FUZZ needs clang (libFuzzer)")
    endif()
    # Every layer is instrumented for the fuzzing engine's coverage; only the fuzz targets
    # link the engine itself.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
