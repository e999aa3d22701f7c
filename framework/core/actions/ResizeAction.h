#pragma once

#include "framework/core/actions/TweenAction.h"

// Stretches an animated node's display size from one size to another, each size taken to the
// nearest whole pixel. When it ends at the node's own size the node drops its display rectangle
// and draws plainly again.
class ResizeAction : public TweenAction {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    ResizeAction(int fromWidth, int fromHeight, int toWidth, int toHeight, int durationMs);

    void setApplyWidth(bool apply) { setApplied(kFirst, apply); }
    void setApplyHeight(bool apply) { setApplied(kSecond, apply); }

protected:
    void writeValues(bool atEnd) override;
};
