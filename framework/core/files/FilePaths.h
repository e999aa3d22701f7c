#pragma once

#include <filesystem>
#include <string>

// Small helpers that build the names the game stores files under.

// The name a data file is stored under in `mode` (an access mode of FileSystem; 0 follows the
// file system's own mode, or plain files when there is none): scrambled modes add ".!".
std::string storedFileName(int mode, const std::string& name);

// In place: every '\' becomes '/', then doubled slashes collapse to one.
void normalisePath(std::string& name);

// Every '\' becomes '/' and a leading '/' is dropped.
std::string normaliseResourcePath(const std::string& name);

// Where the game reads a data file: a relative name lies in the data folder.
std::filesystem::path dataFilePath(const std::string& name);

// Where the game writes a file: a relative name lies in the per-user folder.
std::filesystem::path userFilePath(const std::string& name);

// Creates the folder and every missing folder above it (a relative path lies in the per-user
// folder). An existing folder is no error; failures are ignored.
void makeDirectoryPath(const std::string& path);

// A file name that is safe to store as one name in one folder. Each of the characters
//   space '0' (unless keepSpaces)  '\' '1'  '/' '2'  '*' '3'  '|' '4'
//   ':' '5'  '?' '6'  '"' '7'  '<' '8'  '>' '9'  '_' '_'
// is written as '_', its code, '_'; every other character is kept. A name made only of one
// or two dots would name a folder itself, so each of its dots is written as "_._" (no other
// name escapes to that). Player files are stored under these names: the mapping never
// changes.
std::string escapeFileName(const std::string& name, bool keepSpaces);

// The process's current folder, empty on failure.
std::string getCurrentFolder();
// The folder of the program file, empty on failure.
std::string getProgramFolder();
