# jigsaw_add_layer(NAME <target> [LINKS <targets>...])
# One static library per source folder. Sources are picked up from the folder, so adding a class
# means adding its files. Includes are written from the repository root ("framework/core/X.h").
function(jigsaw_add_layer)
    cmake_parse_arguments(LAYER "" "NAME" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
    list(FILTER sources INCLUDE REGEX ".*\\.(cpp|h)$")
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX ".*\\.cpp$")
    if(compiled)
        add_library(${LAYER_NAME} STATIC ${sources})
        target_include_directories(${LAYER_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${LAYER_NAME} PUBLIC ${LAYER_LINKS})
    else()
        # A layer that has no code yet still takes its place in the chain.
        add_library(${LAYER_NAME} INTERFACE)
        target_include_directories(${LAYER_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${LAYER_NAME} INTERFACE ${LAYER_LINKS})
    endif()
endfunction()

# jigsaw_add_test(NAME <target> LINKS <targets>... [ENVIRONMENT <k=v>...])
# One test program per tests/ folder, built from every source in it, run through ctest one
# case at a time. The runner, not each test, makes SDL headless and keeps every file the game
# writes inside a scratch folder of the build tree.
function(jigsaw_add_test)
    cmake_parse_arguments(TEST "" "NAME" "LINKS;ENVIRONMENT" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${TEST_NAME} ${sources})
    target_link_libraries(${TEST_NAME} PRIVATE ${TEST_LINKS} test_support GTest::gtest_main
                                               GTest::gmock)
    set(scratch ${CMAKE_BINARY_DIR}/test-user-folder)
    # Every case runs through `cmake -E env`, which sets the variables. (A test property
    # ENVIRONMENT of several variables keeps only the first: the discovery script splits the
    # list apart.)
    set_property(TARGET ${TEST_NAME} PROPERTY CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        JIGSAW_USER_DIR=${scratch} JIGSAW_DATA_DIR=${PROJECT_SOURCE_DIR}/data ${TEST_ENVIRONMENT})
    # Cases are named by their name generators, never by the bytes of their parameters.
    gtest_discover_tests(${TEST_NAME} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endfunction()
