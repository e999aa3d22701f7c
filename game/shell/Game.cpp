#include "game/shell/Game.h"

#include "framework/graphics/display/Renderer.h"
#include "game/shell/MainLoop.h"
#include "game/shell/app/GameRun.h"
#include "platform/input/MessageQueue.h"

namespace {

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

} // namespace

int runGame() {
    GameRun run;
    switch (startUp(run)) {
    case StartUpResult::kAlreadyRunning:
        return 0;
    case StartUpResult::kNoDisplay:
        releaseServices(run);
        return 1;
    case StartUpResult::kReady:
        break;
    }
    WindowPump pump(*Renderer::get());
    GameApplication& application = *run.application;
    runMainLoop(pump, [&application] { return application.running; });
    shutDown(run);
    return 0;
}
