#pragma once

#include "framework/core/actions/TweenAction.h"

// Moves a node from one position to another through its virtual setX and setY, each position
// cut toward zero to whole pixels. A move of 0 ms jumps to its end on its first update.
class MoveAction : public TweenAction {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    MoveAction(int fromX, int fromY, int toX, int toY, int durationMs, bool smooth);

    // A move can leave one axis alone; both move at first.
    void setApplyX(bool apply) { setApplied(kFirst, apply); }
    void setApplyY(bool apply) { setApplied(kSecond, apply); }

protected:
    void writeValues(bool atEnd) override;
};
