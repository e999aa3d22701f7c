/*
 * Keeps an ordered list of unowned listener pointers in which a listener stands at most once.
 */
#include "framework/core/input/InputListenerGroup.h"

#include <algorithm>

void InputListenerGroup::addListener(InputListener* listener, bool atFront) {
    if (!listener) {
        return;
    }
    // A second entry would be offered each message twice. With A, B, C listed, adding C at the
    // front gives C, A, B.
    removeListener(listener);
    if (atFront) {
        listeners_.insert(listeners_.begin(), listener);
    } else {
        listeners_.push_back(listener);
    }
}

void InputListenerGroup::removeListener(InputListener* listener) {
    if (!listener) {
        return;
    }
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end()) {
        listeners_.erase(found);
    }
}

bool InputListenerGroup::contains(const InputListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}
