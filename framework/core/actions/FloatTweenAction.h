#pragma once

#include "framework/core/actions/TweenAction.h"

// Turns an animated node from one rotation to another, in radians.
class FloatTweenAction : public TweenAction {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    FloatTweenAction(float from, float to, int durationMs);

protected:
    void writeValues(bool atEnd) override;
};
