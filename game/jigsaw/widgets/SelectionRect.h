#pragma once

#include "framework/widgets/sprites/Sprite.h"

class Painter;

// The rubber band of classic play: a faint red box from the corner where the drag started to
// the pointer, whichever way the pointer went.
class SelectionRect : public Sprite {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr int kColour = 0xFF0000;
    static constexpr int kAlpha = 40;

    // At (0, 0), of no size.
    SelectionRect();

    // The corner the band starts from.
    void startAt(int x, int y);
    // The band from the start corner to (x, y): its top-left corner is the nearer of the two
    // on each axis, its size never negative.
    void spanTo(int x, int y);
    // Back to (0, 0) and no size.
    void collapse();

    void draw(Painter& painter) override;

    int getAnchorX() const { return anchorX_; }
    int getAnchorY() const { return anchorY_; }

private:
    int anchorX_ = 0;
    int anchorY_ = 0;
};
