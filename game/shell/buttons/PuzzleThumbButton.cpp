/*
 * A button that reports the pointer's arrival once per visit and passes its overlay calls on to
 * NamedOverlays. The over_ flag remembers whether the last move was on the thumbnail, so moves
 * outside, inside, inside, outside, inside call the hover callback twice.
 */
#include "game/shell/buttons/PuzzleThumbButton.h"

JIGSAW_DEFINE_CLASS_INFO(PuzzleThumbButton, Button)

PuzzleThumbButton::PuzzleThumbButton(int x, int y, PixelBuffer* image, void* userData,
                                     WidgetCallback clickCallback, WidgetCallback hoverCallback)
    : Button(x, y, image, userData, clickCallback)
    , overlays_(*this)
    , hoverCallback_(hoverCallback) {
    setClickSound(kClickSound);
    setSoundSection(kSoundSection);
}

void PuzzleThumbButton::mouseMove(int x, int y, int keys) {
    if (!hitTest(x, y)) {
        over_ = false;
    } else if (!over_) {
        // Set before the callback, which therefore already sees isPointerOver as true.
        over_ = true;
        if (hoverCallback_) {
            hoverCallback_(getUserData(), this);
        }
    }
    // Runs for moves outside as well, and after the hover callback, so that callback must leave
    // the thumbnail alive.
    Button::mouseMove(x, y, keys);
}

Sprite* PuzzleThumbButton::addOverlay(const std::string& name, int x, int y, PixelBuffer* image,
                                      int frameCount, int frame) {
    return overlays_.add(name, x, y, image, frameCount, frame);
}

Label* PuzzleThumbButton::addTextOverlay(const std::string& name, int x, int y, PixelBuffer* image,
                                         GlyphSet* font) {
    return overlays_.addText(name, x, y, image, font);
}

void PuzzleThumbButton::removeOverlay(const std::string& name) {
    overlays_.remove(name);
}
