#pragma once

// How buttons and switches follow the pointer: normal, over while the pointer is on them, and
// pressed from a press on them until the release.
enum PressState : int { kPressNormal = 0, kPressOver = 1, kPressPressed = 2 };

// Bit 0 of the mouse-key flags: the left button is held.
constexpr int kLeftButtonHeld = 0x1;

// The state after a move with the left button held: a press that left the widget shows over
// until it comes back, and nothing else changes, so a press that began elsewhere never becomes
// one on the widget.
constexpr int stateAfterHeldMove(int state, bool onWidget) {
    if (onWidget && state == kPressOver) {
        return kPressPressed;
    }
    if (!onWidget && state == kPressPressed) {
        return kPressOver;
    }
    return state;
}
