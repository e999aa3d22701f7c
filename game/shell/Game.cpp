#include "game/shell/Game.h"

#include "framework/core/Color.h"
#include "framework/core/HandlerScheduler.h"
#include "framework/core/Object.h"
#include "framework/graphics/Renderer.h"
#include "game/shell/MainLoop.h"
#include "platform/InputTranslator.h"
#include "platform/MessageQueue.h"
#include "platform/System.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kFramesPerSecond = 60;
constexpr int kIconId = 101;
constexpr const char* kGameName = "Jigsaw";
constexpr std::uint32_t kBackground = 0xFF202830u;

// Feeds the main loop from the thread's queue into the display's window procedure.
class WindowPump : public MessagePump {
public:
    explicit WindowPump(Renderer& renderer)
        : renderer_(renderer) {}

    bool peekMessage(platform::Message& out) override { return platform::mainQueue().peek(out); }

    // The quit message belongs to the loop, not to the window.
    void dispatchMessage(const platform::Message& message) override {
        if (message.message != platform::WM_QUIT) {
            renderer_.windowProcedure(message);
        }
    }

private:
    Renderer& renderer_;
};

void runWithDisplay(Renderer& renderer) {
    platform::InputTranslator translator;
    translator.setPointerMapping([&renderer] { return renderer.getWindow().pointerMapping(); });
    platform::mainQueue().setTranslator(translator.asQueueTranslator());

    Painter* screen = renderer.getScreenPainter();
    screen->setColor(Color(kBackground));
    screen->fillRectAt(0, 0, renderer.getWidth(), renderer.getHeight());

    FrameScheduler::create()->setFramesPerSecond(kFramesPerSecond);
    FrameScheduler::get()->addHandler(&renderer);

    WindowPump pump(renderer);
    runMainLoop(pump, [] { return true; });

    renderer.shutdown();
    Renderer::releaseInstance();
    HandlerScheduler::releaseInstance();
    platform::mainQueue().setTranslator(nullptr);
}

} // namespace

int runGame() {
    if (checkAlreadyRunning(kGameName)) {
        return 0;
    }
    createRootObject();
    int exitCode = 1;
    if (platform::startVideo()) {
        RendererStartRecord record;
        record.title = kGameName;
        record.width = kScreenWidth;
        record.height = kScreenHeight;
        record.iconId = kIconId;
        if (Renderer* renderer = Renderer::create(record)) {
            runWithDisplay(*renderer);
            exitCode = 0;
        }
        platform::stopVideo();
    }
    releaseRootObject();
    return exitCode;
}
