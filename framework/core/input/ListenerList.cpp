#include "framework/core/input/ListenerList.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(ListenerList, Object)

void ListenerList::add(WindowMessageListener* listener) {
    if (listener && !contains(listener)) {
        listeners_.push_back(listener);
    }
}

void ListenerList::remove(WindowMessageListener* listener) {
    std::erase(listeners_, listener);
}

bool ListenerList::contains(const WindowMessageListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void ListenerList::broadcast(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    // A listener taken out during the walk may already be gone, so each one is looked up in
    // the live list before it is called.
    const std::vector<WindowMessageListener*> snapshot = listeners_;
    ++broadcastDepth_;
    for (WindowMessageListener* listener : snapshot) {
        if (contains(listener)) {
            listener->onWindowMessage(message, wParam, lParam);
        }
    }
    --broadcastDepth_;
}
