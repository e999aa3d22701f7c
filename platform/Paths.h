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

// The folder the game reads its shipped files from: the variable above if set, else "data"
// beside the program, else the fallback set below.
std::filesystem::path dataFolder();

// Where a build that is run from its build folder finds the data: the source tree's folder.
void setDataFolderFallback(const std::filesystem::path& folder);

} // namespace platform
