#pragma once

#include "framework/core/SceneHandler.h"

#include <cstdint>
#include <vector>

namespace platform {
class Window;
}

// Shows the frame's back buffer in the window, once a frame.
class BackBufferPresenter : public SceneHandler {
public:
    BackBufferPresenter(platform::Window& window, int width, int height);

    void update(int elapsedMs) override;

    std::uint32_t* pixels() { return pixels_.data(); }

private:
    platform::Window& window_;
    int width_;
    std::vector<std::uint32_t> pixels_;
};
