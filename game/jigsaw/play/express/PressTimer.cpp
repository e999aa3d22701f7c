/*
 * Counts a press down in update() until done_ latches, which release() reports and clears.
 */
#include "game/jigsaw/play/express/PressTimer.h"

namespace express {

void PressTimer::press() {
    // A latched long press survives another press(), so the next release() still reports it.
    if (done_) {
        return;
    }
    running_ = true;
    remainingMs_ = kLongPressMs;
}

void PressTimer::update(int elapsedMs) {
    if (done_ || !running_) {
        return;
    }
    remainingMs_ -= elapsedMs;
    if (remainingMs_ <= 0) {
        done_ = true;
        running_ = false;
    }
}

bool PressTimer::release() {
    const bool longPress = done_;
    if (longPress) {
        remainingMs_ = kLongPressMs;
    }
    done_ = false;
    running_ = false;
    return longPress;
}

} // namespace express
