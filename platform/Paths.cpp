/*
 * Works out the folder the game writes to and the folder it reads its shipped files from. For
 * both, an environment variable comes first, and otherwise SDL supplies the per-user or the
 * program's folder. No result is cached, so each call asks again. The one piece of shared state is
 * the fallback, which must be set before the dataFolder call that should use it.
 */
#include "platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path preferenceFolder() {
    char* raw = SDL_GetPrefPath("Brelt", "Jigsaw");
    if (!raw) {
        return std::filesystem::current_path();
    }
    std::filesystem::path path(raw);
    // SDL allocated this text, so SDL frees it, once the path holds a copy.
    SDL_free(raw);
    return path;
}

std::filesystem::path programFolder() {
    char* raw = SDL_GetBasePath();
    if (!raw) {
        return {};
    }
    std::filesystem::path path(raw);
    SDL_free(raw);
    return path;
}

} // namespace

std::filesystem::path userFolder() {
    std::filesystem::path folder = fromEnvironment(kUserFolderVariable);
    if (folder.empty()) {
        folder = preferenceFolder();
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

namespace {
std::filesystem::path dataFallback;
}

void setDataFolderFallback(const std::filesystem::path& folder) {
    dataFallback = folder;
}

std::filesystem::path installedDataFolder() {
    return JIGSAW_INSTALLED_DATA_FOLDER;
}

std::filesystem::path findDataFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& installedFolder,
                                     const std::filesystem::path& fallback) {
    std::error_code ignored;
    const std::filesystem::path beside = programFolder / "data";
    if (std::filesystem::is_directory(beside, ignored)) {
        return beside;
    }
    if (!fallback.empty()) {
        return fallback;
    }
    // From "/opt/game/bin" and "../share/game" this gives "/opt/game/share/game", worked out on
    // the text alone.
    return (programFolder / installedFolder).lexically_normal();
}

std::filesystem::path dataFolder() {
    const std::filesystem::path folder = fromEnvironment(kDataFolderVariable);
    if (!folder.empty()) {
        return folder;
    }
    return findDataFolder(programFolder(), installedDataFolder(), dataFallback);
}

} // namespace platform
