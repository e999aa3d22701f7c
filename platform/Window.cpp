#include "platform/Window.h"

#include <SDL.h>

namespace platform {

Window::~Window() {
    close();
}

bool Window::open(const std::string& title, int width, int height) {
    close();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_SHOWN);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_) {
        SDL_RenderSetLogicalSize(renderer_, width, height);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
    }
    if (!texture_) {
        SDL_Log("window start failed: %s", SDL_GetError());
        close();
        return false;
    }
    return true;
}

void Window::close() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void Window::present(const std::uint32_t* pixels, int pitchBytes) {
    if (!texture_) {
        return;
    }
    SDL_UpdateTexture(texture_, nullptr, pixels, pitchBytes);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

} // namespace platform
