#pragma once

#include "platform/Messages.h"
#include "platform/ScreenMapping.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

// The game's screen in its own memory: rows of 0xAARRGGBB (alpha ignored on screen) at 4 bytes
// per pixel, or RGB565 at 2. Scenes draw over the previous frame, so it keeps its content from
// frame to frame and across every rebuild of the window's drawing device.
class BackBuffer {
public:
    BackBuffer() = default;
    BackBuffer(int width, int height, int bytesPerPixel);

    std::uint8_t* pixels() { return bytes_.data(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const std::uint8_t* pixels() const { return bytes_.data(); }
    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerPixel() const { return bytesPerPixel_; }
    int pitch() const { return width_ * bytesPerPixel_; }
    std::size_t sizeInBytes() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
};

struct WindowSetup {
    std::string title;
    int width = 800;
    int height = 600;
    bool fullScreen = false;
    int bytesPerPixel = 4; // 2 (RGB565) or 4
};

// The system cursors the game shows over its window.
enum class SystemCursor { Hidden, AppStarting, Arrow, Hand, Help, Wait, IBeam };

// The game window and the display that shows its back buffer.
//
// The window can be maximised (the window manager offers it on its caption), which the game
// turns into full screen; it cannot be made smaller than the screen, and any other size the
// player drags it to goes back to the screen's.
//
// Every frame that shows a new picture uploads the whole back buffer into a streaming 32-bit
// texture without alpha (a 16-bit one widened on the way) and draws it scaled into the window,
// with SDL's software renderer unless the environment asks for another; presenting does not
// wait for the vertical blank, because the frame scheduler paces the frames. Full screen covers the
// desktop at its own resolution with the screen scaled to fit, and is switched on the same window.
// When the host reports the drawing device lost or reset, the next present builds a new renderer
// and texture; the back buffer and the window stay.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Opens the window, centred, with an empty (black) back buffer. False, with the reason
    // logged and nothing left open, when the depth is neither 2 nor 4 or the host cannot make
    // the window, its renderer or its texture.
    bool open(const WindowSetup& setup);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // The window's icon from 0xAARRGGBB rows of width x height (tightly packed).
    bool setIcon(const std::uint32_t* pixels, int width, int height);
    void setTitle(const std::string& title);

    BackBuffer& backBuffer() { return backBuffer_; }
    const BackBuffer& backBuffer() const { return backBuffer_; }
    int width() const { return backBuffer_.width(); }
    int height() const { return backBuffer_.height(); }
    int bytesPerPixel() const { return backBuffer_.bytesPerPixel(); }

    // Shows the back buffer. A lost device is rebuilt first; false when nothing could be shown.
    // A window dragged to another size is put back to the screen's size first. A back buffer
    // that holds the picture shown last is not shown again, unless the window was invalidated
    // since (exposed, resized, restored, switched or given a new device).
    bool present();
    // The window's picture must be shown again at the next present, whatever it holds.
    void invalidate() { stale_ = true; }

    // Switches between a window of the screen's size and full screen, on the same window.
    // Leaving full screen puts the window back at its size, centred. False when the host
    // refused; the mode is then unchanged.
    bool setFullScreen(bool on);
    bool isFullScreen() const { return fullScreen_; }

    // Builds a new renderer and texture for the same window and back buffer.
    bool rebuildDevice();
    // How many times the drawing device has been rebuilt since the window opened.
    int deviceRebuilds() const { return deviceRebuilds_; }
    // Whether the host reported the device lost since it was last built.
    bool isDeviceLost() const { return deviceLost_; }

    void show();
    // Puts a window (not a full-screen one) with its top-left corner at (x, y) of the desktop.
    void moveTo(int x, int y);
    void minimise();
    void restoreAndRaise();
    bool hasFocus() const;

    void setCursor(SystemCursor cursor);

    // The handle that the window's messages carry.
    WindowHandle handle() const { return window_; }
    std::uint32_t id() const;

    // How window pixels (pointer positions) map to screen pixels right now.
    ScreenMapping pointerMapping() const;
    // The pointer in screen pixels, also when it is outside the window.
    bool cursorPosition(int& x, int& y) const;

private:
    static int watchDeviceEvents(void* self, SDL_Event* event);

    bool createDevice();
    // The back buffer into the texture; false when the host refused.
    bool upload();
    void keepWindowedSize();
    void destroyDevice();
    void centre();
    void freeCursors();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    BackBuffer backBuffer_;
    // The back buffer as last shown, the size it was shown at, and whether the window needs it
    // shown again anyway.
    std::vector<std::uint8_t> shown_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    bool stale_ = true;
    bool fullScreen_ = false;
    bool deviceLost_ = false;
    bool watching_ = false;
    int deviceRebuilds_ = 0;
    std::array<SDL_Cursor*, 7> cursors_{};
};

} // namespace platform
