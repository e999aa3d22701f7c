# Every outside library the game uses, found once and exposed as imported targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)

if(JIGSAW_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(JIGSAW_BUILD_BENCH)
    find_package(benchmark REQUIRED)
    pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
endif()
