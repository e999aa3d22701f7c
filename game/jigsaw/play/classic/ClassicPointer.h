#pragma once

// What the left button is doing on the classic table. A press on a group takes it; released
// without moving it is carried until the next click drops it, moved while held it is dragged
// and dropped on release. A press on a selected group does the same with the whole selection.
// A press on the empty table, moved, draws the rubber band (Ctrl-click starts one at once).
class ClassicPointer {
public:
    enum State : int {
        kIdle = 0,
        kBanding = 1,
        kPressedOnTable = 2,
        kCarryingSelection = 3,
        kPressedOnSelection = 4,
        kCarryingGroup = 5,
        kPressedOnGroup = 6,
    };
    // Moves with the button held that turn a press into a drag.
    static constexpr int kMovesToDrag = 7;

    State state() const { return state_; }
    // A press puts the pointer in a new state and starts counting moves afresh.
    void press(State state) {
        state_ = state;
        moves_ = 0;
    }
    // What a release or a drop leaves.
    void set(State state) { state_ = state; }

    // One move with the left button held. From the seventh on, a press on the table becomes a
    // rubber band, on a selected group a carried selection, on a group a carried group; true
    // when this move turned one.
    bool moveWithButtonDown() {
        ++moves_;
        if (moves_ < kMovesToDrag) {
            return false;
        }
        moves_ = 0;
        switch (state_) {
        case kPressedOnTable:
            state_ = kBanding;
            return true;
        case kPressedOnSelection:
            state_ = kCarryingSelection;
            return true;
        case kPressedOnGroup:
            state_ = kCarryingGroup;
            return true;
        default:
            return false;
        }
    }

    void reset() { press(kIdle); }

private:
    State state_ = kIdle;
    int moves_ = 0;
};
