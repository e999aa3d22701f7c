#pragma once

#include "platform/input/Messages.h"

#include <deque>
#include <functional>

union SDL_Event;

namespace platform {

// The thread's message queue. Host events are pumped in and translated on every peek, so a
// caller sees them in arrival order behind messages that were posted directly.
class MessageQueue {
public:
    // Turns one host event into zero or more posted messages.
    using Translator = std::function<void(const SDL_Event&, MessageQueue&)>;

    MessageQueue();

    // Null puts back the input translator that takes window pixels as screen pixels.
    void setTranslator(Translator translator);
    void post(const Message& message);
    // Posts `message`, or replaces the newest waiting message when that one has the same number
    // and window: a burst of pointer moves leaves only the latest position.
    void postMerged(const Message& message);
    void postQuit(int exitCode);

    // Takes the oldest message into `out`; false when there is none.
    bool peek(Message& out);

    // Messages still waiting, host events not counted.
    bool empty() const { return pending_.empty(); }

private:
    void pumpHostEvents();

    std::deque<Message> pending_;
    Translator translator_;
};

// The queue of the main thread.
MessageQueue& mainQueue();

} // namespace platform
