#include "platform/Window.h"

#include <SDL.h>

namespace platform {

BackBuffer::BackBuffer(int width, int height, int bytesPerPixel)
    : bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
             static_cast<std::size_t>(bytesPerPixel))
    , width_(width)
    , height_(height)
    , bytesPerPixel_(bytesPerPixel) {}

namespace {

SDL_SystemCursor hostCursor(SystemCursor cursor) {
    switch (cursor) {
    case SystemCursor::AppStarting:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case SystemCursor::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::Help: // the host has no help cursor
    case SystemCursor::Arrow:
    case SystemCursor::Hidden:
        break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

Window::~Window() {
    close();
}

bool Window::open(const WindowSetup& setup) {
    close();
    if (setup.bytesPerPixel != 2 && setup.bytesPerPixel != 4) {
        SDL_Log("window start failed: no display format for %d bytes per pixel",
                setup.bytesPerPixel);
        return false;
    }
    // The host would start video on its own here, and nobody would stop it again.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_Log("window start failed: video is not running");
        return false;
    }
    if (setup.width <= 0 || setup.height <= 0) {
        SDL_Log("window start failed: size %d x %d", setup.width, setup.height);
        return false;
    }
    // The frame scheduler paces frames; closing the window is a message to the game, not a
    // quit; and leaving full screen when the focus goes is the game's own decision.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The software renderer draws into the window's own surface (see createDevice), which must
    // then be the host's memory, not the texture of yet another renderer on OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // A window that can be resized is one the window manager offers to maximise (its caption
    // button, a double click on its caption); maximising means full screen in this game. The
    // size itself stays the screen's: see keepWindowedSize.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (setup.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(setup.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               setup.width, setup.height, flags);
    if (!window_) {
        SDL_Log("window start failed: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, setup.width, setup.height);
    fullScreen_ = setup.fullScreen;
    backBuffer_ = BackBuffer(setup.width, setup.height, setup.bytesPerPixel);
    if (!createDevice()) {
        SDL_Log("window start failed: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_AddEventWatch(&Window::watchDeviceEvents, this);
    watching_ = true;
    return true;
}

void Window::close() {
    if (watching_) {
        SDL_DelEventWatch(&Window::watchDeviceEvents, this);
        watching_ = false;
    }
    destroyDevice();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    freeCursors();
    backBuffer_ = BackBuffer();
    shown_.clear();
    shownWidth_ = shownHeight_ = 0;
    fullScreen_ = false;
    deviceLost_ = false;
    deviceRebuilds_ = 0;
}

bool Window::createDevice() {
    // SDL's software renderer, on the window's surface: for one 800 x 600 picture that changes
    // now and then it costs less processor time than OpenGL, which on a machine without a
    // graphics driver renders in software too, and it keeps the OpenGL libraries (some 70 MB
    // resident under X) out of the game. SDL_RENDER_DRIVER in the environment picks another.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!renderer_) {
        return false;
    }
    // Some renderers wait for the vertical blank unless told otherwise.
    SDL_RenderSetVSync(renderer_, 0);
    // 32 bits whatever the back buffer's depth: see upload.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 backBuffer_.width(), backBuffer_.height());
    if (!texture_) {
        destroyDevice();
        return false;
    }
    // Scaled full screen reads better smoothed; one to one it makes no difference.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    deviceLost_ = false;
    invalidate();
    return true;
}

void Window::destroyDevice() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

bool Window::rebuildDevice() {
    if (!window_) {
        return false;
    }
    destroyDevice();
    ++deviceRebuilds_;
    if (!createDevice()) {
        SDL_Log("display rebuild failed: %s", SDL_GetError());
        deviceLost_ = true;
        return false;
    }
    return true;
}

int Window::watchDeviceEvents(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_DEVICE_RESET || event->type == SDL_RENDER_TARGETS_RESET) {
        static_cast<Window*>(self)->deviceLost_ = true;
    }
    return 0;
}

bool Window::present() {
    if (!window_) {
        return false;
    }
    if ((deviceLost_ || !texture_) && !rebuildDevice()) {
        return false;
    }
    keepWindowedSize();
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // A still screen costs nothing: the same picture is not uploaded and shown again. A window
    // of a new size has a new surface, which holds nothing yet, however it came to that size.
    if (!stale_ && shown_ == backBuffer_.bytes() && outputWidth == shownWidth_ &&
        outputHeight == shownHeight_) {
        return true;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        const Rect area = ScreenMapping(outputWidth, outputHeight, width(), height()).destination();
        const SDL_Rect destination{area.x, area.y, area.width, area.height};

        const bool drawn = upload() && SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255) == 0 &&
                           SDL_RenderClear(renderer_) == 0 &&
                           SDL_RenderCopy(renderer_, texture_, nullptr, &destination) == 0;
        if (drawn) {
            SDL_RenderPresent(renderer_);
            shown_ = backBuffer_.bytes();
            shownWidth_ = outputWidth;
            shownHeight_ = outputHeight;
            stale_ = false;
            return true;
        }
        // A device that fails to draw is treated as lost: once rebuilt, the frame is tried
        // again.
        SDL_Log("present failed: %s", SDL_GetError());
        if (attempt == 0 && !rebuildDevice()) {
            break;
        }
    }
    return false;
}

bool Window::upload() {
    if (backBuffer_.bytesPerPixel() == 4) {
        return SDL_UpdateTexture(texture_, nullptr, backBuffer_.pixels(), backBuffer_.pitch()) == 0;
    }
    // A 16-bit screen is widened on its way up. Stretched to full screen from its own depth,
    // the software renderer would convert and scale it pixel by pixel, at twice the cost.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    const int converted =
        SDL_ConvertPixels(width(), height(), SDL_PIXELFORMAT_RGB565, backBuffer_.pixels(),
                          backBuffer_.pitch(), SDL_PIXELFORMAT_RGB888, pixels, pitch);
    SDL_UnlockTexture(texture_);
    return converted == 0;
}

bool Window::setFullScreen(bool on) {
    if (!window_) {
        return false;
    }
    if (on == fullScreen_) {
        return true;
    }
    if (on && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
        SDL_RestoreWindow(window_);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        SDL_Log("full screen switch failed: %s", SDL_GetError());
        return false;
    }
    fullScreen_ = on;
    invalidate();
    if (!on) {
        SDL_SetWindowSize(window_, width(), height());
        centre();
    }
    return true;
}

void Window::keepWindowedSize() {
    // A maximised window is on its way to full screen; anything else dragged to another size
    // goes back to the screen's.
    if (fullScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) {
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth != width() || windowHeight != height()) {
        SDL_SetWindowSize(window_, width(), height());
        invalidate();
    }
}

void Window::moveTo(int x, int y) {
    if (window_ && !isFullScreen()) {
        SDL_SetWindowPosition(window_, x, y);
    }
}

void Window::centre() {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Window::setIcon(const std::uint32_t* pixels, int width, int height) {
    if (!window_ || !pixels || width <= 0 || height <= 0) {
        return false;
    }
    // The surface only borrows the pixels; the window keeps its own copy of the icon.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) {
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Window::setTitle(const std::string& title) {
    if (window_) {
        SDL_SetWindowTitle(window_, title.c_str());
    }
}

void Window::show() {
    if (window_) {
        SDL_ShowWindow(window_);
    }
}

void Window::minimise() {
    if (window_) {
        SDL_MinimizeWindow(window_);
    }
}

void Window::restoreAndRaise() {
    if (window_) {
        SDL_ShowWindow(window_);
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }
}

bool Window::hasFocus() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::setCursor(SystemCursor cursor) {
    if (cursor == SystemCursor::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor*& made = cursors_[static_cast<std::size_t>(cursor)];
    if (!made) {
        made = SDL_CreateSystemCursor(hostCursor(cursor));
    }
    if (made) {
        SDL_SetCursor(made);
    }
    SDL_ShowCursor(SDL_ENABLE);
}

void Window::freeCursors() {
    for (SDL_Cursor*& cursor : cursors_) {
        if (cursor) {
            SDL_FreeCursor(cursor);
            cursor = nullptr;
        }
    }
}

std::uint32_t Window::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

ScreenMapping Window::pointerMapping() const {
    int windowWidth = width();
    int windowHeight = height();
    if (window_) {
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    }
    return ScreenMapping(windowWidth, windowHeight, width(), height());
}

bool Window::cursorPosition(int& x, int& y) const {
    if (!window_) {
        return false;
    }
    int windowX = 0;
    int windowY = 0;
    if (SDL_GetMouseFocus() == window_) {
        SDL_GetMouseState(&windowX, &windowY);
    } else {
        // Outside the window only the desktop position is known.
        int globalX = 0;
        int globalY = 0;
        int left = 0;
        int top = 0;
        SDL_GetGlobalMouseState(&globalX, &globalY);
        SDL_GetWindowPosition(window_, &left, &top);
        windowX = globalX - left;
        windowY = globalY - top;
    }
    const Point point = pointerMapping().toLogical(windowX, windowY);
    x = point.x;
    y = point.y;
    return true;
}

} // namespace platform
