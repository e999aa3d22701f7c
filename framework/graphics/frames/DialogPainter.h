#pragma once

#include "framework/graphics/frames/DialogPainterBase.h"

// The nine-part frame: four corners drawn once, four edges tiled along the sides between the
// corners and a centre tiled over the inside. Sizes snap to the fixed corners plus a whole
// number of edge tiles, so no tile is ever cut.
//
// With adjustalpha (the default) each part is copied without blending and its alpha channel
// is carried into the canvas, copied or, with usemaxalpha, as the larger of the two; a centre
// without an alpha channel makes the inside opaque. Without adjustalpha parts are blended onto
// the canvas by their own alpha and the canvas keeps its alpha.
//
// Definition attributes after those of the base: "adjustalpha" and "initalpha" both set
// adjustalpha, "initalpha" deciding when both are given; "usemaxalpha", when present at all,
// takes the value of "initalpha" (false without it).
class DialogPainter : public DialogPainterBase {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit DialogPainter(ConfigNode& definition);

    void paint(Painter& painter) override;
    int snapWidth(int width) override;
    int snapHeight(int height) override;

    bool adjustsAlpha() const { return adjustAlpha_; }
    bool usesMaxAlpha() const { return useMaxAlpha_; }

private:
    // One blit of a part with the alpha treatment above.
    void drawPart(Painter& painter, PixelBuffer& image, int x, int y) const;

    bool adjustAlpha_ = true;
    bool useMaxAlpha_ = false;
};
