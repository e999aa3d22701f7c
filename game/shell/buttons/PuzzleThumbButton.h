#pragma once

#include "framework/widgets/controls/Button.h"
#include "game/shell/buttons/NamedOverlays.h"

#include <string>

class GlyphSet;
class Label;

// A puzzle's thumbnail in the puzzle selection: a button (the frame around the picture) with
// state icons and the play count laid over it, and an optional callback when the pointer comes
// onto it. It clicks with the game's button click.
class PuzzleThumbButton : public Button {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kClickSound = "SOUNDFX_BUTTON_CLICK";
    static constexpr const char* kSoundSection = "defaultSection";

    // At (x, y) with the four-frame strip `image`. The hover callback may be null.
    PuzzleThumbButton(int x, int y, PixelBuffer* image, void* userData,
                      WidgetCallback clickCallback, WidgetCallback hoverCallback);

    // Tells the hover callback when the pointer comes onto the thumbnail, then follows the
    // pointer as a button does.
    void mouseMove(int x, int y, int keys) override;

    // See NamedOverlays.
    Sprite* addOverlay(const std::string& name, int x, int y, PixelBuffer* image, int frameCount,
                       int frame);
    Label* addTextOverlay(const std::string& name, int x, int y, PixelBuffer* image,
                          GlyphSet* font);
    void removeOverlay(const std::string& name);
    Sprite* findOverlay(const std::string& name) const { return overlays_.find(name); }
    Label* findTextOverlay(const std::string& name) const { return overlays_.findText(name); }
    const NamedOverlays& overlays() const { return overlays_; }

    bool isPointerOver() const { return over_; }

private:
    NamedOverlays overlays_;
    bool over_ = false;
    WidgetCallback hoverCallback_;
};
