#pragma once

#include "framework/core/actions/TweenAction.h"

// Turns and scales an animated node together. Rotations are in radians.
class PairTweenAction : public TweenAction {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    PairTweenAction(float rotationFrom, float rotationTo, float scaleFrom, float scaleTo,
                    int durationMs);

    void setApplyRotation(bool apply) { setApplied(kFirst, apply); }
    // A tween may leave the scale alone on the way; it still lands on the end scale.
    void setApplyScale(bool apply) { setApplied(kSecond, apply); }

protected:
    void writeValues(bool atEnd) override;
};
