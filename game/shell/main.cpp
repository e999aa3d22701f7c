#include "game/shell/Game.h"
#include "platform/Paths.h"

// SDL may rename main; the game reads neither its arguments nor its environment.
#include <SDL.h>

int main(int, char**) {
    // A build run from its build folder reads the source tree's data.
    platform::setDataFolderFallback(JIGSAW_SOURCE_DATA_DIR);
    return runGame();
}
