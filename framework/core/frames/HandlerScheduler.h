#pragma once

#include "framework/core/frames/SceneHandler.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Runs the registered per-frame handlers in registration order. A handler leaves the list only
// by finishing (or when the scheduler goes); the same handler may be registered twice and then
// runs twice a frame.
class HandlerScheduler : public Object, public Singleton<HandlerScheduler> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Appends `handler`, held by the list; it starts in the next frame that reaches it.
    void addHandler(SceneHandler* handler);

    // One pass over the list: finished handlers are stopped and removed (their follow-up is
    // added), enabled ones are started if need be and updated. A handler appended during the
    // pass is reached in the same pass, unless the last entry appended it.
    void update(int elapsedMs);

    std::size_t handlerCount() const;

protected:
    HandlerScheduler() = default;
    ~HandlerScheduler() override;

private:
    void runEntry(SceneHandler& handler, int elapsedMs);
    void retire(SceneHandler& handler);
    std::size_t firstLiveFrom(std::size_t index) const;
    void sweep();

    // A retired entry is emptied at once and erased after the pass, so a walk in progress
    // never loses its place.
    std::vector<Holder<SceneHandler>> handlers_;
    int walkDepth_ = 0;
};

// The scheduler the game runs: one tick per frame, paced to a whole-millisecond frame period.
class FrameScheduler : public HandlerScheduler {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static FrameScheduler* create();
    static FrameScheduler* get() { return static_cast<FrameScheduler*>(HandlerScheduler::get()); }

    // Period = 1000 / fps in whole milliseconds (0 for 0: frames then run without sleeping).
    // Restarts the counters and timestamps.
    void setFramesPerSecond(int framesPerSecond);

    // One frame: sleeps until a period has passed since the previous frame started (a late
    // frame does not sleep), then updates every handler with the elapsed milliseconds.
    void tick();

    int framesPerSecond() const { return framesPerSecond_; }
    std::uint32_t framePeriod() const { return framePeriod_; }
    int frameCounter() const { return frameCounter_; }
    int measuredFrameRate() const { return measuredFrameRate_; }
    void setMeasuringInterval(std::uint32_t intervalMs) { measuringInterval_ = intervalMs; }

private:
    FrameScheduler();

    void measure();

    int measuredFrameRate_ = 0;
    int framesPerSecond_ = 50;
    int frameCounter_ = 0;
    std::uint32_t currentFrameTime_ = 0;
    std::uint32_t lastFrameTime_ = 0;
    std::uint32_t measuringInterval_ = 0;
    std::uint32_t lastMeasuringTime_ = 0;
    int frameCounterAtLastMeasuring_ = 0;
    std::uint32_t framePeriod_ = 20;
};
