#pragma once

#include "framework/graphics/frames/DialogPainterBase.h"

class ConfigNode;
class Painter;

// The frame of the game's dialogs: the nine-part frame of the framework's painter, but starting
// 25 pixels below the dialog's top, with an ornament centred in those 25 pixels (part 9) and a
// second one across the dialog 100 pixels down (part 10). The dialog keeps the size it asks
// for; the last tile of each row and column runs on under the edge or corner painted after it.
//
// Each part's own alpha replaces the canvas's where it is drawn, so the frame's rounded and
// shadowed edges stay see-through; the second ornament only blends onto what is below it.
class DialogPainterVantry : public DialogPainterBase {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum OrnamentPart : int { kTopOrnament = 9, kSecondOrnament = 10 };
    // The rows above the frame, which the top ornament stands in.
    static constexpr int kFrameTop = 25;
    static constexpr int kSecondOrnamentY = 100;

    explicit DialogPainterVantry(ConfigNode& definition);

    void paint(Painter& painter) override;
    int snapWidth(int width) override { return width; }
    int snapHeight(int height) override { return height; }
};
