#pragma once

#include "framework/core/input/WindowMessageListener.h"
#include "framework/core/objects/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The display's window-message listeners, in the order they were added; not owned.
//
// A listener may add or remove listeners, itself included, from inside onWindowMessage: the
// broadcast walks the list as it was when the broadcast began, skips entries removed since,
// and leaves listeners added since for the next message. Nothing waits.
class ListenerList : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Appends `listener` unless it is already in the list; null is ignored.
    void add(WindowMessageListener* listener);
    // Removes every entry equal to `listener`.
    void remove(WindowMessageListener* listener);
    bool contains(const WindowMessageListener* listener) const;
    std::size_t size() const { return listeners_.size(); }

    void broadcast(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    bool isBroadcasting() const { return broadcastDepth_ > 0; }

private:
    std::vector<WindowMessageListener*> listeners_;
    int broadcastDepth_ = 0;
};
