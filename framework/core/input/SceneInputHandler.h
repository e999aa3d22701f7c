#pragma once

#include "framework/core/frames/SceneHandler.h"
#include "framework/core/input/WindowMessageListener.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class InputListener;
class InputListenerGroup;

// A scene's keyboard and mouse input. While its scene is entered it listens to the window
// messages and queues the input ones; once a frame, at the end of the scene's frame, update
// delivers the queue to the listener groups, front to back.
//
// Delivery of one message walks the groups in order: an active group offers it to each of its
// enabled listeners in turn, an inactive group only to its enabled owner, and the first one that
// consumes it ends the delivery; a modal group ends it whatever happened. Pointer moves cannot be
// consumed and reach every listener up to the first modal group. Alt-key messages are queued
// but reach no one.
//
// Groups and listeners may be added or removed by the listeners themselves while a message is
// delivered: the walk goes over the groups and listeners as they were when it began, skips
// those taken out since and leaves those added since for the next message.
class SceneInputHandler : public WindowMessageListener, public SceneHandler {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    struct QueuedMessage {
        unsigned message = 0;
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
    };

    SceneInputHandler();
    ~SceneInputHandler() override;

    // Takes `group` out of every input handler there is. Handlers keep plain pointers to their
    // groups, so a group that goes away calls this first.
    static void removeGroupEverywhere(InputListenerGroup* group);

    // Queues keyboard messages (keys, characters, Alt keys) and the mouse messages from the
    // pointer move to the middle double click; ignores every other message.
    void onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    // Puts `group` at the front: a group added later gets input before the ones added before.
    virtual void addGroup(InputListenerGroup* group);
    // Removes every entry equal to `group`.
    virtual void removeGroup(InputListenerGroup* group);

    // Deliver one message to the groups; true when a listener consumed it.
    virtual bool keyDown(int virtualKey);
    virtual bool keyUp(int virtualKey);
    virtual bool character(int charCode);
    virtual void mouseMove(int x, int y, int keys);
    virtual bool leftDown(int x, int y, int keys, bool doubleClick);
    virtual bool leftUp(int x, int y, int keys);
    virtual bool middleDown(int x, int y, int keys, bool doubleClick);
    virtual bool middleUp(int x, int y, int keys);
    virtual bool rightDown(int x, int y, int keys, bool doubleClick);
    virtual bool rightUp(int x, int y, int keys);

    // Drains the queue. With nothing queued and the display focused, a pointer that is not
    // strictly inside the screen first gets a made-up move, so widgets see it leave. Messages
    // queued during delivery are delivered in the same drain.
    void update(int elapsedMs) override;

    const std::vector<InputListenerGroup*>& groups() const { return groups_; }
    std::size_t queuedCount() const { return queue_.size(); }

private:
    template <typename Offer>
    bool deliver(const Offer& offer);
    template <typename Offer>
    bool offerToGroup(InputListenerGroup& group, const Offer& offer) const;
    bool hasGroup(const InputListenerGroup* group) const;

    void queueMoveIfPointerOutside();
    void dispatch(const QueuedMessage& record);

    std::vector<InputListenerGroup*> groups_;
    std::deque<QueuedMessage> queue_;
};
