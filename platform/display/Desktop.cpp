/*
 * Asks SDL for the first display's desktop mode, and separately works out a display depth by plain
 * calculation that needs no running video.
 */
#include "platform/display/Desktop.h"

#include <SDL.h>

namespace platform {

bool desktopMode(DesktopMode& out) {
    SDL_DisplayMode mode;
    // The init check comes first and short-circuits the query; on either failure `out` keeps its
    // old values.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        SDL_Log("desktop mode unknown: %s", SDL_GetError());
        return false;
    }
    out.width = mode.w;
    out.height = mode.h;
    out.bytesPerPixel = SDL_BYTESPERPIXEL(mode.format);
    return true;
}

DisplayDepth chooseDisplayDepth(int desktopBytesPerPixel, int preferredBytesPerPixel,
                                bool fullScreen) {
    DisplayDepth choice;
    choice.fullScreen = fullScreen;
    choice.preferredBytesPerPixel =
        preferredBytesPerPixel == 2 || preferredBytesPerPixel == 4 ? preferredBytesPerPixel : 0;

    int depth = desktopBytesPerPixel;
    if (depth == 3) {
        choice.fullScreen = true;
        choice.preferredBytesPerPixel = 2;
        depth = 2;
    } else if (depth != 2) {
        depth = 4;
    }
    // With a 4-byte desktop and 2 asked for, full screen gets 2, a window gets 4, and the request
    // stays recorded.
    choice.bytesPerPixel = choice.fullScreen && choice.preferredBytesPerPixel != 0
                               ? choice.preferredBytesPerPixel
                               : depth;
    return choice;
}

} // namespace platform
