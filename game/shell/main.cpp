#include "game/shell/Game.h"
#include "platform/Log.h"
#include "platform/Paths.h"

// SDL may rename main; the game reads neither its arguments nor its environment.
#include <SDL.h>

#include <filesystem>
#include <system_error>

int main(int, char**) {
    // Without the files it ships, the game would open an empty window that never leaves its
    // first frame: it says where it looked instead.
    const std::filesystem::path data = platform::dataFolder();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(data / "default.xml", ignored)) {
        platform::logLine("the game's data is not in " + data.string() + " (" +
                          platform::kDataFolderVariable + " names another folder)");
        return 1;
    }
    return runGame();
}
