# The installed game, in the usual layout under the prefix:
#   bin/<package>                                   the program
#   share/<package>/                                everything the game reads (data/)
#   share/applications/<package>.desktop            its entry in the desktop's menus
#   share/icons/hicolor/64x64/apps/<package>.png    its icon
#   share/doc/<package>/LICENSE
# <package> is the game's name as "default.xml" gives it, in lower case with dashes. The program
# finds its data relative to its own folder, so the prefix chosen at install time (cmake
# --install --prefix) is the one it runs from, and nothing of the source tree is built into it.
include(GNUInstallDirs)

# The game's name, read where the game itself reads it.
set(_jigsaw_texts ${PROJECT_SOURCE_DIR}/data/default.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_jigsaw_texts})
file(STRINGS ${_jigsaw_texts} _jigsaw_name_line REGEX "id=\"GAME_NAME\"")
if(NOT _jigsaw_name_line MATCHES "value=\"([ -~]+)\"")
    message(FATAL_ERROR "no plain-ASCII GAME_NAME in ${_jigsaw_texts}")
endif()
set(JIGSAW_GAME_NAME "${CMAKE_MATCH_1}")
string(TOLOWER "${JIGSAW_GAME_NAME}" JIGSAW_PACKAGE_NAME)
string(REGEX REPLACE "[^a-z0-9]+" "-" JIGSAW_PACKAGE_NAME "${JIGSAW_PACKAGE_NAME}")

set(JIGSAW_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${JIGSAW_PACKAGE_NAME})
# The data folder as the installed program sees it from its own folder ("../share/<package>").
file(RELATIVE_PATH JIGSAW_INSTALLED_DATA_FOLDER ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${JIGSAW_PACKAGE_NAME})

# jigsaw_install_game(<program target>)
function(jigsaw_install_game program)
    install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${CMAKE_INSTALL_BINDIR}
            RENAME ${JIGSAW_PACKAGE_NAME})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${JIGSAW_INSTALL_DATA_DIR})
    install(FILES ${PROJECT_SOURCE_DIR}/data/art/shell/window_icon.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
            RENAME ${JIGSAW_PACKAGE_NAME}.png)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${JIGSAW_PACKAGE_NAME})

    # The desktop entry starts the program by its full path, which is known only once the
    # prefix is: it is written at install time.
    if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
        set(program_path "${CMAKE_INSTALL_BINDIR}/${JIGSAW_PACKAGE_NAME}")
    else()
        set(program_path "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${JIGSAW_PACKAGE_NAME}")
    endif()
    if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
        set(entry_folder "\$ENV{DESTDIR}${CMAKE_INSTALL_DATADIR}/applications")
    else()
        set(entry_folder "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications")
    endif()
    install(CODE "
        set(JIGSAW_GAME_NAME [[${JIGSAW_GAME_NAME}]])
        set(JIGSAW_PACKAGE_NAME [[${JIGSAW_PACKAGE_NAME}]])
        set(JIGSAW_INSTALLED_PROGRAM \"${program_path}\")
        set(JIGSAW_DESKTOP_ENTRY \"${entry_folder}/${JIGSAW_PACKAGE_NAME}.desktop\")
        include([[${PROJECT_SOURCE_DIR}/cmake/WriteDesktopEntry.cmake]])
    ")
endfunction()
