#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"

// Work that runs once per frame: the scheduler starts it once, before its first update in a
// frame in which it is enabled, updates it every frame with the elapsed milliseconds, and stops
// it when it finishes (or the scheduler goes). A finished handler hands over to its follow-up.
class SceneHandler : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    virtual void start() {}
    virtual void update(int /*elapsedMs*/) {}
    virtual void stop() {}

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void setFinished(bool finished) { finished_ = finished; }
    bool isFinished() const { return finished_; }

    bool isRegistered() const { return registered_; }
    bool isStarted() const { return started_; }

    void setFollowUp(SceneHandler* next) { followUp_.reset(next); }
    SceneHandler* followUp() const { return followUp_.get(); }

private:
    friend class HandlerScheduler;

    bool enabled_ = true;
    bool finished_ = false;
    bool registered_ = false;
    bool started_ = false;
    Holder<SceneHandler> followUp_;
};
