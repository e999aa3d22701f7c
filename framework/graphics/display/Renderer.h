#pragma once

#include "framework/core/frames/SceneHandler.h"
#include "framework/core/input/InputDisplay.h"
#include "framework/core/input/ListenerList.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Singleton.h"
#include "framework/core/usage/SessionDisplay.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "platform/display/Window.h"
#include "platform/input/Messages.h"

#include <cstdint>
#include <string>

// What the game starts its display with.
struct RendererStartRecord {
    std::string title;
    int width = 800;
    int height = 600;
    bool fullScreen = false;
    // 0 takes the desktop's depth; 2 or 4 ask for that depth in full screen. The settings give
    // it as GameSettings::preferredBytesPerPixel.
    int preferredBytesPerPixel = 0;
    int iconId = 0;
};

// What setUp applies before it opens the window.
struct RendererSetUpRecord {
    std::string title;
    int x = 0;
    int y = 0;
    int width = 640;
    int height = 480;
    bool fullScreen = false;
    int preferredBytesPerPixel = 0;
};

// The cursor kinds of setCursor; any other number shows the arrow.
enum CursorKind : int {
    kCursorHidden = 0,
    kCursorAppStarting = 1,
    kCursorArrow = 2,
    kCursorHand = 3,
    kCursorHelp = 4,
    kCursorWait = 5,
    kCursorIBeam = 6,
};

// The display: the game window, its window procedure, the back buffer the scenes draw into
// with the screen painter, the window-message listeners, the screen size and full screen.
//
// The frame scheduler runs it once a frame after the scene manager; its update shows the back
// buffer. The back buffer lives in the game's own memory and keeps its content across full-screen
// switches and rebuilds of the drawing device, so the screen painter stays the same painter
// from start to shut-down and is never null while the display runs. At 2 bytes per pixel the
// back buffer is RGB565 and the screen painter a Painter16.
//
// While it runs it tells input delivery its size and focus (InputDisplay) and the usage data
// its mode and depth (SessionDisplay).
class Renderer : public SceneHandler,
                 public Singleton<Renderer>,
                 public InputDisplay,
                 public SessionDisplay {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Makes the display, opens and shows its window. Null, with the reason logged and neither
    // window nor singleton left behind, when the display cannot start.
    static Renderer* create(const RendererStartRecord& record);

    ~Renderer() override;

    // Answers a later copy of the game that asked for the window, then presents.
    void update(int elapsedMs) override;

    // Takes the record's fields, then init.
    virtual bool setUp(const RendererSetUpRecord& record);
    // The listener list, the depth, the window and the screen painter; false (logged) when
    // any of them cannot be had, with everything opened so far closed again.
    virtual bool init();
    // Closes the window and lets go of the back buffer and the screen painter.
    virtual void shutdown();
    virtual void show();
    // Shows the back buffer; a lost drawing device is rebuilt first. False when nothing
    // could be shown.
    virtual bool present();
    // Works out the centred position of the window on the desktop.
    virtual void resizeAndCentre();
    // The desktop's depth in bits per pixel (bytes per pixel times 8), 0 when unknown.
    virtual int getDisplayBitDepth() const;

    Painter* getScreenPainter() const { return screenPainter_.get(); }
    PixelBuffer* getBackBuffer() const { return backBuffer_.get(); }
    platform::Window& getWindow() { return window_; }
    const platform::Window& getWindow() const { return window_; }

    void setTitle(const std::string& title);
    const std::string& getTitle() const { return title_; }

    // F9 reloads the localised texts; other keys do nothing here.
    virtual void keyDown(int virtualKey);
    // Reads "properties/default.xml" and then "properties/text_nl-NL.xml" and makes their
    // definitions again, which replaces the texts of the property store.
    static void reloadTexts();

    bool isRecreatingWindow() const { return recreating_; }
    // Builds a new drawing device for the same window and back buffer.
    virtual void restoreSurfaces();

    void setX(int x) { x_ = x; }
    int getX() const { return x_; }
    void setY(int y) { y_ = y; }
    int getY() const { return y_; }

    bool isFullScreen() const override { return fullScreen_; }
    // The flag alone.
    void setFullScreenFlag(bool fullScreen) { fullScreen_ = fullScreen; }
    // Switches the window and announces the new state to the listeners. Nothing happens when
    // the state is the current one, or the host refuses the switch.
    virtual void setFullScreen(bool fullScreen);
    void toggleFullScreen() { setFullScreen(!isFullScreen()); }

    int getBytesPerPixel() const override { return bytesPerPixel_; }
    void setPreferredBytesPerPixel(int bytesPerPixel) { preferredBytesPerPixel_ = bytesPerPixel; }
    int getPreferredBytesPerPixel() const { return preferredBytesPerPixel_; }

    void setSize(int width, int height) {
        setWidth(width);
        setHeight(height);
    }
    void setWidth(int width) { width_ = width; }
    int getWidth() const { return width_; }
    void setHeight(int height) { height_ = height; }
    int getHeight() const { return height_; }

    ListenerList* getMessageListeners() const { return messageListeners_.get(); }
    // Makes the list on the first call; later calls return it.
    ListenerList* createMessageListeners();

    // Called when the window moved; present places the frame itself, so nothing is kept.
    virtual void windowMoved() {}

    void setIconId(int iconId) { iconId_ = iconId; }
    int getIconId() const { return iconId_; }

    // Shows the cursor of a kind (CursorKind; any other number is the arrow).
    virtual void setCursor(int kind);
    // Shows the current cursor again.
    virtual void reapplyCursor();
    platform::SystemCursor getCursor() const { return currentCursor_; }
    platform::SystemCursor getLastCursor() const { return lastCursor_; }

    // Opens the window, windowed or in full screen, at the depth in use.
    virtual bool createWindow();
    // screenPainter = the back buffer's own painter.
    virtual bool createScreenPainter();

    // Every message of the game window: first to the listeners, then handled here.
    void windowProcedure(const platform::Message& message);

    bool isActive() const override { return active_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool cursorPosition(int& x, int& y) const override;

protected:
    Renderer() = default;

private:
    void chooseDepth();
    bool openDisplay(int bytesPerPixel);
    bool wrapBackBuffer();
    void releaseBackBuffer();
    void broadcast(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    // What the desktop's window procedure would do with the messages the game leaves to it.
    void defaultProcedure(const platform::Message& message);

    int bytesPerPixel_ = 4;
    int preferredBytesPerPixel_ = 0;
    platform::Window window_;
    Holder<ListenerList> messageListeners_;
    Holder<PixelBuffer> backBuffer_;
    // The back buffer's typed view, to detach it when the window goes; one of them is set.
    SurfaceBuffer32* surface32_ = nullptr;
    SurfaceBuffer16* surface16_ = nullptr;
    Holder<Painter> screenPainter_;
    std::string title_ = "Brelt";
    bool fullScreen_ = false;
    bool active_ = true;
    bool recreating_ = false;
    int x_ = 0;
    int y_ = 0;
    int width_ = 640;
    int height_ = 480;
    int iconId_ = 0;
    platform::SystemCursor currentCursor_ = platform::SystemCursor::Arrow;
    platform::SystemCursor lastCursor_ = platform::SystemCursor::Arrow;
};

// True when another copy of the game already runs; it has then been asked to restore and raise
// its window, and this copy should end. The first copy keeps its claim until it ends, and its
// display answers the requests of later copies.
bool checkAlreadyRunning(const std::string& name);
