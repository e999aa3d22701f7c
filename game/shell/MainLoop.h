#pragma once

#include "platform/input/Messages.h"

#include <functional>

// Where the main loop takes its window messages from and hands them to.
class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Takes the oldest pending message; false when the queue is empty.
    virtual bool peekMessage(platform::Message& out) = 0;
    virtual void dispatchMessage(const platform::Message& message) = 0;
};

// The game's one loop. Each pass handles exactly one pending message, or, when the queue is
// empty, runs one frame of the frame scheduler; so no frame runs while messages keep arriving.
// It ends at the pass after the one that handled WM_QUIT, or as soon as `isRunning` answers
// false after a pass.
void runMainLoop(MessagePump& pump, const std::function<bool()>& isRunning);
