#pragma once

#include <filesystem>

namespace platform {

// Environment variables that move the game's folders; tests point the user folder at a
// scratch folder so that nothing they write reaches a real profile.
inline constexpr const char* kUserFolderVariable = "JIGSAW_USER_DIR";
inline constexpr const char* kDataFolderVariable = "JIGSAW_DATA_DIR";

// The per-user folder that receives everything the game writes: players, save games, settings,
// usage data and the log. Created when missing.
std::filesystem::path userFolder();

// The folder the game reads its shipped files from: the variable above if set, else the one
// findDataFolder gives for the running program.
std::filesystem::path dataFolder();

// Where a program in `programFolder` finds the shipped files: "data" beside it (in a build
// folder, a link to the source tree's), else `fallback` if not empty (for programs that are
// never installed), else `installedFolder` taken from the program's folder, whether or not it
// is there: an installed game has its data at "../share/<game>" from "bin", wherever the
// prefix is.
std::filesystem::path findDataFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& installedFolder,
                                     const std::filesystem::path& fallback);

// Where the data of an installed game lies, seen from the folder of its program.
std::filesystem::path installedDataFolder();

// The fallback of dataFolder, for the tools and benchmarks, which run from their build folder.
void setDataFolderFallback(const std::filesystem::path& folder);

} // namespace platform
