#pragma once

#include "framework/core/SceneHandler.h"

#include <cstdint>

namespace platform {
class Window;
}

// Shows the frame's back buffer in the window, once a frame.
class BackBufferPresenter : public SceneHandler {
public:
    // Clears the window's 32-bit back buffer to the game's background colour.
    explicit BackBufferPresenter(platform::Window& window);

    void update(int elapsedMs) override;

private:
    platform::Window& window_;
};
