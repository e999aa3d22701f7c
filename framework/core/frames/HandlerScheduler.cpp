/*
 * Runs the handler list once per frame and paces the frames by the millisecond clock. tick waits
 * out the frame period, refreshes the measured rate and calls update, which hands each live entry
 * to runEntry to be retired, skipped, or started and updated. Retiring only empties entries; sweep
 * erases them once the outermost walk has ended, so indices hold during a walk.
 */
#include "framework/core/frames/HandlerScheduler.h"

#include "platform/system/Clock.h"

#include <algorithm>

// The scheduler's chain deliberately ends at itself rather than at Object.
constinit const ClassInfo HandlerScheduler::kClassInfo{nullptr};
JIGSAW_DEFINE_CLASS_INFO(FrameScheduler, HandlerScheduler)

HandlerScheduler::~HandlerScheduler() {
    // By index: a handler's stop may still register another one.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        // The local holder keeps the handler alive through stop and the reset. stop is called even
        // if start never was.
        if (Holder<SceneHandler> handler = handlers_[i]) {
            handler->registered_ = false;
            handler->stop();
            handlers_[i].reset();
        }
    }
}

void HandlerScheduler::addHandler(SceneHandler* handler) {
    if (!handler) {
        return;
    }
    handlers_.emplace_back(handler);
    handler->registered_ = true;
}

std::size_t HandlerScheduler::handlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const auto& h) { return bool(h); }));
}

std::size_t HandlerScheduler::firstLiveFrom(std::size_t index) const {
    while (index < handlers_.size() && !handlers_[index]) {
        ++index;
    }
    return index;
}

void HandlerScheduler::update(int elapsedMs) {
    ++walkDepth_;
    std::size_t index = firstLiveFrom(0);
    while (index < handlers_.size()) {
        // The next entry is noted before the current one runs: the current handler may leave
        // the list, and what the last entry appends waits for the next frame.
        const std::size_t noted = firstLiveFrom(index + 1);
        const bool wasLast = noted >= handlers_.size();
        Holder<SceneHandler> current = handlers_[index];
        runEntry(*current, elapsedMs);
        if (wasLast) {
            break;
        }
        // Looked up again because the run may have emptied the noted entry, as when a handler
        // registered twice retires.
        index = firstLiveFrom(noted);
    }
    // Erasing in a nested update would shift the entries under the outer walk.
    if (--walkDepth_ == 0) {
        sweep();
    }
}

void HandlerScheduler::runEntry(SceneHandler& handler, int elapsedMs) {
    // Tested before enabled_, so a finished handler retires even while disabled.
    if (handler.finished_) {
        retire(handler);
        return;
    }
    if (!handler.enabled_) {
        return;
    }
    if (!handler.started_) {
        handler.start();
        handler.started_ = true;
    }
    handler.update(elapsedMs);
}

void HandlerScheduler::retire(SceneHandler& handler) {
    // With A and B listed, if A retires to C then B and C still run in this pass; if B retires to
    // C, C waits for the next frame.
    if (handler.followUp_) {
        addHandler(handler.followUp_.get());
        handler.followUp_.reset();
    }
    handler.registered_ = false;
    handler.stop();
    for (Holder<SceneHandler>& entry : handlers_) {
        if (entry.get() == &handler) {
            entry.reset();
        }
    }
}

void HandlerScheduler::sweep() {
    std::erase_if(handlers_, [](const auto& h) { return !h; });
}

FrameScheduler::FrameScheduler() {
    const std::uint32_t now = platform::timeGetTime();
    lastFrameTime_ = now;
    lastMeasuringTime_ = now;
}

FrameScheduler* FrameScheduler::create() {
    return static_cast<FrameScheduler*>(install(new FrameScheduler()));
}

void FrameScheduler::setFramesPerSecond(int framesPerSecond) {
    framesPerSecond_ = framesPerSecond;
    // Whole-number division: 60 gives 16 ms, about 62 frames a second, and anything above 1000
    // gives 0.
    framePeriod_ = framesPerSecond > 0 ? static_cast<std::uint32_t>(1000 / framesPerSecond) : 0;
    frameCounter_ = 0;
    frameCounterAtLastMeasuring_ = 0;
    measuredFrameRate_ = 0;
    const std::uint32_t now = platform::timeGetTime();
    // Set too because tick copies it to lastFrameTime_ after the handlers run, and one of them may
    // have called this.
    currentFrameTime_ = now;
    lastFrameTime_ = now;
    lastMeasuringTime_ = now;
}

void FrameScheduler::tick() {
    // Unsigned 32-bit differences: the millisecond counter's wrap is harmless.
    currentFrameTime_ = platform::timeGetTime();
    std::uint32_t elapsed = currentFrameTime_ - lastFrameTime_;
    if (elapsed < framePeriod_) {
        // With a period of 20 and 13 ms elapsed this sleeps 7; the clock is then read again so
        // handlers get the time that really passed.
        platform::sleep(std::max<std::uint32_t>(framePeriod_ - elapsed, 1));
        currentFrameTime_ = platform::timeGetTime();
        elapsed = currentFrameTime_ - lastFrameTime_;
    }
    ++frameCounter_;
    measure();
    update(static_cast<int>(elapsed));
    // The frame's start, not its end, so time spent in handlers counts towards the next period.
    lastFrameTime_ = currentFrameTime_;
}

void FrameScheduler::measure() {
    if (measuringInterval_ == 0) {
        return;
    }
    const std::uint32_t span = currentFrameTime_ - lastMeasuringTime_;
    if (span < measuringInterval_) {
        return;
    }
    measuredFrameRate_ =
        static_cast<int>(1000.0 * (frameCounter_ - frameCounterAtLastMeasuring_) / span);
    frameCounterAtLastMeasuring_ = frameCounter_;
    lastMeasuringTime_ = currentFrameTime_;
}
