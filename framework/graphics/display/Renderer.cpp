#include "framework/graphics/display/Renderer.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/input/WindowMessageListener.h"
#include "platform/Desktop.h"
#include "platform/Log.h"
#include "platform/MessageQueue.h"
#include "platform/SingleInstance.h"

#include <array>

JIGSAW_DEFINE_CLASS_INFO(Renderer, SceneHandler)

namespace {

// The claim of this copy of the game, held until the process ends.
platform::SingleInstance& runningInstance() {
    static platform::SingleInstance instance;
    return instance;
}

platform::SystemCursor cursorOfKind(int kind) {
    using platform::SystemCursor;
    static constexpr std::array<SystemCursor, 7> kCursors{
        SystemCursor::Hidden, SystemCursor::AppStarting, SystemCursor::Arrow, SystemCursor::Hand,
        SystemCursor::Help,   SystemCursor::Wait,        SystemCursor::IBeam};
    if (kind < 0 || kind >= static_cast<int>(kCursors.size())) {
        return SystemCursor::Arrow;
    }
    return kCursors[static_cast<std::size_t>(kind)];
}

} // namespace

Renderer* Renderer::create(const RendererStartRecord& record) {
    Renderer* renderer = Singleton<Renderer>::install(new Renderer());
    renderer->setIconId(record.iconId);
    RendererSetUpRecord setUp;
    setUp.title = record.title;
    setUp.width = record.width;
    setUp.height = record.height;
    setUp.fullScreen = record.fullScreen;
    setUp.preferredBytesPerPixel = record.preferredBytesPerPixel;
    if (!renderer->setUp(setUp)) {
        platform::logLine("the display could not start");
        releaseInstance();
        return nullptr;
    }
    renderer->resizeAndCentre();
    renderer->show();
    return renderer;
}

Renderer::~Renderer() {
    shutdown();
}

void Renderer::update(int) {
    if (runningInstance().takeRaiseRequests()) {
        window_.restoreAndRaise();
    }
    present();
}

bool Renderer::setUp(const RendererSetUpRecord& record) {
    setTitle(record.title);
    setX(record.x);
    setY(record.y);
    setWidth(record.width);
    setHeight(record.height);
    setPreferredBytesPerPixel(record.preferredBytesPerPixel);
    setFullScreenFlag(record.fullScreen);
    return init();
}

bool Renderer::init() {
    createMessageListeners();
    chooseDepth();
    if (!openDisplay(bytesPerPixel_)) {
        return false;
    }
    InputDisplay::install(this);
    SessionDisplay::install(this);
    return true;
}

void Renderer::chooseDepth() {
    const platform::DisplayDepth depth = platform::chooseDisplayDepth(
        getDisplayBitDepth() / 8, preferredBytesPerPixel_, fullScreen_);
    // A desktop the game cannot share a window with runs it in full screen; the stored setting
    // stays as it was, and no full-screen announcement is made for it.
    fullScreen_ = depth.fullScreen;
    preferredBytesPerPixel_ = depth.preferredBytesPerPixel;
    bytesPerPixel_ = depth.bytesPerPixel;
}

bool Renderer::openDisplay(int bytesPerPixel) {
    // A screen of an earlier start goes first: its memory is replaced by the new window's.
    releaseBackBuffer();
    bytesPerPixel_ = bytesPerPixel;
    if (createWindow() && wrapBackBuffer() && createScreenPainter()) {
        return true;
    }
    releaseBackBuffer();
    window_.close();
    return false;
}

bool Renderer::createWindow() {
    platform::WindowSetup setup;
    setup.title = title_;
    setup.width = width_;
    setup.height = height_;
    setup.fullScreen = fullScreen_;
    setup.bytesPerPixel = bytesPerPixel_;
    if (!window_.open(setup)) {
        return false;
    }
    // A new window starts with the arrow, whatever an earlier one showed.
    currentCursor_ = lastCursor_ = platform::SystemCursor::Arrow;
    window_.setCursor(currentCursor_);
    return true;
}

bool Renderer::wrapBackBuffer() {
    platform::BackBuffer& surface = window_.backBuffer();
    if (bytesPerPixel_ == 2) {
        surface16_ = wrapSurface16(surface);
        backBuffer_.reset(surface16_);
    } else if (bytesPerPixel_ == 4) {
        surface32_ = wrapSurface32(surface);
        backBuffer_.reset(surface32_);
    }
    return backBuffer_.get() != nullptr;
}

bool Renderer::createScreenPainter() {
    screenPainter_.reset(backBuffer_ ? backBuffer_->createPainter() : nullptr);
    if (!screenPainter_) {
        platform::logLine("no painter draws the screen at " + std::to_string(bytesPerPixel_) +
                          " bytes per pixel");
        return false;
    }
    return true;
}

void Renderer::releaseBackBuffer() {
    // Painters may outlive this moment through other holders; a detached buffer stops them
    // from reaching memory that goes with the window.
    if (surface32_) {
        surface32_->detach();
        surface32_ = nullptr;
    }
    if (surface16_) {
        surface16_->detach();
        surface16_ = nullptr;
    }
    backBuffer_.reset();
    screenPainter_.reset();
}

void Renderer::shutdown() {
    if (InputDisplay::current() == this) {
        InputDisplay::install(nullptr);
    }
    if (SessionDisplay::current() == this) {
        SessionDisplay::install(nullptr);
    }
    releaseBackBuffer();
    window_.close();
}

void Renderer::show() {
    window_.show();
}

bool Renderer::present() {
    return window_.present();
}

void Renderer::resizeAndCentre() {
    platform::DesktopMode desktop;
    if (!window_.isOpen() || !platform::desktopMode(desktop)) {
        return;
    }
    setX((desktop.width - width_) / 2);
    setY((desktop.height - height_) / 2);
    window_.moveTo(x_, y_);
}

int Renderer::getDisplayBitDepth() const {
    platform::DesktopMode desktop;
    return platform::desktopMode(desktop) ? desktop.bytesPerPixel * 8 : 0;
}

void Renderer::setTitle(const std::string& title) {
    title_ = title;
    window_.setTitle(title);
}

void Renderer::keyDown(int virtualKey) {
    if (virtualKey == platform::VK_F9) {
        reloadTexts();
    }
}

void Renderer::reloadTexts() {
    Holder<ConfigDocument> document(new ConfigDocument(""));
    document->addFile("properties/default.xml");
    document->addFile("properties/text_nl-NL.xml");
    document->loadAll();
    document->instantiateChildren();
    document->removeAllChildren();
}

void Renderer::restoreSurfaces() {
    recreating_ = true;
    window_.rebuildDevice();
    recreating_ = false;
}

void Renderer::setFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) {
        return;
    }
    if (window_.isOpen() && !window_.setFullScreen(fullScreen)) {
        return;
    }
    fullScreen_ = fullScreen;
    broadcast(kFullScreenChangedMessage, fullScreen ? 1 : 0, 0);
}

ListenerList* Renderer::createMessageListeners() {
    if (!messageListeners_) {
        messageListeners_.reset(new ListenerList());
    }
    return messageListeners_.get();
}

void Renderer::setCursor(int kind) {
    const platform::SystemCursor cursor = cursorOfKind(kind);
    lastCursor_ = cursor;
    if (cursor != currentCursor_) {
        currentCursor_ = cursor;
        window_.setCursor(cursor);
    }
}

void Renderer::reapplyCursor() {
    window_.setCursor(currentCursor_);
}

bool Renderer::cursorPosition(int& x, int& y) const {
    return window_.cursorPosition(x, y);
}

void Renderer::broadcast(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (messageListeners_) {
        messageListeners_->broadcast(message, wParam, lParam);
    }
}

void Renderer::windowProcedure(const platform::Message& message) {
    using namespace platform;
    broadcast(message.message, message.wParam, message.lParam);

    switch (message.message) {
    case WM_DESTROY:
        if (!recreating_) {
            mainQueue().postQuit(0);
        }
        break;
    case WM_MOVE:
    case WM_NCCALCSIZE:
        windowMoved();
        break;
    case WM_SIZE:
        if (message.wParam == SIZE_MINIMIZED) {
            broadcast(kWindowMinimisedMessage, 0, 0);
        } else if (message.wParam == SIZE_MAXIMIZED) {
            // Maximising means full screen in this game.
            toggleFullScreen();
        } else if (message.wParam == SIZE_RESTORED) {
            window_.invalidate();
            broadcast(kWindowRestoredMessage, 0, 0);
        }
        break;
    case WM_SETFOCUS:
        active_ = true;
        break;
    case WM_KILLFOCUS:
        // A full-screen game that loses the focus gets out of the way, once the message that
        // took the focus has been handled.
        if (fullScreen_) {
            mainQueue().post({window_.handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0});
        }
        active_ = false;
        break;
    case WM_PAINT:
        // The window lost what it showed: the same picture must go up again.
        window_.invalidate();
        present();
        break;
    case WM_SETCURSOR:
        reapplyCursor();
        break;
    case WM_KEYDOWN:
        keyDown(static_cast<int>(message.wParam));
        break;
    case WM_SYSKEYDOWN:
        if (message.wParam == static_cast<std::uintptr_t>(VK_RETURN)) {
            toggleFullScreen();
        }
        break;
    case WM_SYSCOMMAND:
        // Alt alone would open the window menu; the game has none.
        if (message.wParam != SC_KEYMENU) {
            defaultProcedure(message);
        }
        break;
    case WM_LBUTTONDOWN:
        // The pointer is captured by the input translator while a button is held.
        setCursor(kCursorArrow);
        break;
    default:
        defaultProcedure(message);
        break;
    }
}

void Renderer::defaultProcedure(const platform::Message& message) {
    using namespace platform;
    if (message.message == WM_CLOSE) {
        // Closing the window ends the game without a question. The window itself goes at
        // shut-down, right after the main loop, so the screen stays drawable until then.
        windowProcedure({message.window, WM_DESTROY, 0, 0});
    } else if (message.message == WM_SYSCOMMAND) {
        if (message.wParam == SC_MINIMIZE) {
            window_.minimise();
        } else if (message.wParam == SC_RESTORE) {
            window_.restoreAndRaise();
        }
    }
}

bool checkAlreadyRunning(const std::string& name) {
    return runningInstance().checkAlreadyRunning(name);
}
