#include "game/shell/MainLoop.h"

#include "framework/core/frames/HandlerScheduler.h"

void runMainLoop(MessagePump& pump, const std::function<bool()>& isRunning) {
    platform::Message message{};
    if (!isRunning()) {
        return;
    }
    for (;;) {
        // The quit test looks at the message taken in the previous pass.
        if (message.message == platform::WM_QUIT) {
            break;
        }
        if (pump.peekMessage(message)) {
            pump.dispatchMessage(message);
        } else if (FrameScheduler* scheduler = FrameScheduler::get()) {
            scheduler->tick();
        }
        if (!isRunning()) {
            break;
        }
    }
}
