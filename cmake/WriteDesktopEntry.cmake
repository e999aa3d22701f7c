# Run by `cmake --install`: writes the game's desktop entry from desktop-entry.in. Given
# JIGSAW_GAME_NAME, JIGSAW_PACKAGE_NAME, JIGSAW_INSTALLED_PROGRAM (the program's full path
# once installed) and JIGSAW_DESKTOP_ENTRY (the file to write, under DESTDIR).

# Exec is a command line: a path with a space or a special character goes in double quotes,
# its quote, backquote, dollar and backslash escaped, and every backslash doubled again for
# the entry's string escapes; a percent sign is a field code unless doubled. TryExec is a
# plain string.
set(JIGSAW_INSTALLED_PROGRAM_STRING "${JIGSAW_INSTALLED_PROGRAM}")
string(REPLACE "\\" "\\\\" JIGSAW_INSTALLED_PROGRAM_STRING "${JIGSAW_INSTALLED_PROGRAM_STRING}")
set(command "${JIGSAW_INSTALLED_PROGRAM}")
if(command MATCHES "[^A-Za-z0-9_./+,:@=-]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" command "${command}")
    string(REPLACE "\\" "\\\\" command "${command}")
    set(command "\"${command}\"")
endif()
string(REPLACE "%" "%%" JIGSAW_INSTALLED_COMMAND "${command}")

message(STATUS "Installing: ${JIGSAW_DESKTOP_ENTRY}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/desktop-entry.in "${JIGSAW_DESKTOP_ENTRY}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${JIGSAW_DESKTOP_ENTRY}")
