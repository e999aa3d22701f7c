/*
 * Starts and stops SDL's video and event subsystems together. SDL counts the starts, so each
 * successful startVideo needs its own stopVideo.
 */
#include "platform/system/System.h"

#include <SDL.h>

namespace platform {

bool startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("video start failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

void stopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace platform
