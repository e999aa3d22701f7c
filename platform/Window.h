#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A window that shows a back buffer kept in the game's own memory. The buffer is uploaded into
// a streaming texture every frame; presenting does not wait for the vertical blank, because
// the frame scheduler does the pacing.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool open(const std::string& title, int width, int height);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Shows `pixels` (0xAARRGGBB rows, alpha ignored) of the size the window was opened with.
    void present(const std::uint32_t* pixels, int pitchBytes);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

} // namespace platform
