#pragma once

#include <vector>

class InputListener;

// The listeners of one dialog, screen or widget panel, in delivery order. An active group
// offers input to each enabled listener in turn; an inactive one only to its owner. A modal
// group keeps input from every group behind it. Listeners are not owned.
class InputListenerGroup {
public:
    virtual ~InputListenerGroup() = default;

    // Moves `listener` to the front or the back, taking it out of its old place first; null is
    // ignored.
    void addListener(InputListener* listener, bool atFront);
    // Removes the first entry equal to `listener`; null or absent is ignored.
    void removeListener(InputListener* listener);
    bool contains(const InputListener* listener) const;
    const std::vector<InputListener*>& listeners() const { return listeners_; }

    void setOwner(InputListener* owner) { owner_ = owner; }
    InputListener* owner() const { return owner_; }

    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

private:
    InputListener* owner_ = nullptr;
    std::vector<InputListener*> listeners_;
    bool modal_ = false;
    bool active_ = true;
};
