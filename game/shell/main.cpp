#include "game/shell/Game.h"

// SDL may rename main; the game reads neither its arguments nor its environment.
#include <SDL.h>

int main(int, char**) {
    return runGame();
}
