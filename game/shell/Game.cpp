#include "game/shell/Game.h"

#include "framework/core/HandlerScheduler.h"
#include "framework/core/Object.h"
#include "game/shell/BackBufferPresenter.h"
#include "game/shell/MainLoop.h"
#include "platform/InputTranslator.h"
#include "platform/MessageQueue.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kFramesPerSecond = 60;
constexpr const char* kGameName = "Jigsaw";

// Feeds the main loop from the thread's queue. Closing the window destroys it, and its
// destruction posts the quit message, as a desktop window procedure does.
class WindowPump : public MessagePump {
public:
    WindowPump(platform::Window& window, platform::SingleInstance& instance)
        : window_(window)
        , instance_(instance) {}

    // A second copy of the game that was started meanwhile asks for this window.
    bool peekMessage(platform::Message& out) override {
        if (instance_.takeRaiseRequests()) {
            window_.restoreAndRaise();
        }
        return platform::mainQueue().peek(out);
    }

    void dispatchMessage(const platform::Message& message) override {
        if (message.message == platform::WM_CLOSE) {
            window_.close();
            platform::mainQueue().postQuit(0);
        }
    }

private:
    platform::Window& window_;
    platform::SingleInstance& instance_;
};

} // namespace

int runGame() {
    platform::SingleInstance instance;
    if (instance.checkAlreadyRunning(kGameName)) {
        return 0;
    }
    createRootObject();
    if (!platform::startVideo()) {
        releaseRootObject();
        return 1;
    }
    int exitCode = 1;
    {
        platform::Window window;
        platform::WindowSetup setup;
        setup.title = kGameName;
        setup.width = kScreenWidth;
        setup.height = kScreenHeight;
        if (window.open(setup)) {
            platform::InputTranslator translator;
            translator.setPointerMapping([&window] { return window.pointerMapping(); });
            platform::mainQueue().setTranslator(translator.asQueueTranslator());

            FrameScheduler::create()->setFramesPerSecond(kFramesPerSecond);
            FrameScheduler::get()->addHandler(new BackBufferPresenter(window));

            WindowPump pump(window, instance);
            runMainLoop(pump, [] { return true; });

            HandlerScheduler::releaseInstance();
            platform::mainQueue().setTranslator(nullptr);
            exitCode = 0;
        }
    }
    platform::stopVideo();
    releaseRootObject();
    return exitCode;
}
