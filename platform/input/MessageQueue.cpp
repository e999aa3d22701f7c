/*
 * Keeps waiting messages in one first-in, first-out list, fed by direct posts and by the
 * translator, which peek runs over all pending SDL events before taking a message.
 */
#include "platform/input/MessageQueue.h"

#include "platform/input/InputTranslator.h"

#include <SDL.h>

namespace platform {

namespace {

// Until the game installs a translator that knows its window's scaling, host events are
// translated with window pixels taken as screen pixels.
void translateUnscaled(const SDL_Event& event, MessageQueue& queue) {
    // Static, because the held-button flags must last from one event to the next.
    static InputTranslator translator;
    translator.translate(event, queue);
}

} // namespace

MessageQueue::MessageQueue()
    : translator_(translateUnscaled) {}

void MessageQueue::setTranslator(Translator translator) {
    // An empty std::function would throw when called, so translator_ is never left empty.
    translator_ = translator ? std::move(translator) : Translator(translateUnscaled);
}

void MessageQueue::post(const Message& message) {
    pending_.push_back(message);
}

void MessageQueue::postMerged(const Message& message) {
    if (!pending_.empty() && pending_.back().message == message.message &&
        pending_.back().window == message.window) {
        pending_.back() = message;
        return;
    }
    post(message);
}

void MessageQueue::postQuit(int exitCode) {
    post(Message{nullptr, WM_QUIT, static_cast<std::uintptr_t>(exitCode), 0});
}

bool MessageQueue::peek(Message& out) {
    pumpHostEvents();
    if (pending_.empty()) {
        return false;
    }
    out = pending_.front();
    pending_.pop_front();
    return true;
}

void MessageQueue::pumpHostEvents() {
    // Before SDL's events are started, peek still delivers messages that were posted directly.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        translator_(event, *this);
    }
}

MessageQueue& mainQueue() {
    static MessageQueue queue;
    return queue;
}

} // namespace platform
