#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/PixelBuffer.h"

class Sprite;

// The picture that shapes where a button or switch can be hit: a point inside the widget's box
// counts only where the mask pixel under it has a blue channel above 128. The mask is read as
// one run of pixels with the widget's width as its row length, so a mask of the widget's own
// size lines up with it. A point whose place in that run lies beyond the mask's last pixel (a
// mask smaller than the widget) is a miss; the mask is never read past its end.
class HitMask {
public:
    // Takes a reference to a 32-bit picture; any other kind, and null, leaves no mask.
    void set(PixelBuffer* image);
    bool isSet() const { return static_cast<bool>(mask_); }
    MemoryBuffer32* get() const { return mask_.get(); }

    // Whether the screen point, already known to be inside the widget's box, passes the mask;
    // always true without a mask.
    bool passes(const Sprite& widget, int x, int y) const;

private:
    Holder<MemoryBuffer32> mask_;
};
