/*
 * Hangs sprites under an owning node and keeps them in a map by name, so that they can be found
 * and taken off later. A text overlay is an ordinary overlay with a label linked under its sprite,
 * so taking off the sprite takes the label along. The owner is held by reference and has to
 * outlive this object.
 */
#include "game/shell/buttons/NamedOverlays.h"

#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/widgets/text/Label.h"

namespace {

// The label of a text overlay stands this far above the middle of its picture.
constexpr int kTextRaise = 5;

} // namespace

// Only binds the reference, so a button can pass itself from its own initializer list.
NamedOverlays::NamedOverlays(GameNode& owner)
    : owner_(owner) {}

NamedOverlays::~NamedOverlays() = default;

Sprite* NamedOverlays::add(const std::string& name, int x, int y, PixelBuffer* image,
                           int frameCount, int frame) {
    Holder<Sprite> overlay(new Sprite(0, 0, image));
    overlay->setAnchor(Sprite::kCenter);
    overlay->setupFrameStrip(frameCount);
    overlay->setFrame(frame);
    // Placed by the whole image, every frame of it, so a strip's frame sits where the strip's
    // middle would.
    const int width = image ? image->getWidth() : 0;
    const int height = image ? image->getHeight() : 0;
    // The anchor is the centre, so half the size is added: an image 80 high at y 10 is centred at
    // 50. Without an image the overlay stands at (x, y) itself.
    overlay->setX(x + width / 2);
    overlay->setY(y + height / 2);
    owner_.addChild(overlay.get());
    // Replaces the whole entry, so the label of an earlier text overlay of this name is no longer
    // found.
    entries_[name] = Entry{overlay, {}};
    return overlay.get();
}

Label* NamedOverlays::addText(const std::string& name, int x, int y, PixelBuffer* image,
                              GlyphSet* font) {
    Sprite* overlay = add(name, x, y, image, 1, 0);
    Holder<Label> label(new Label(font, 0, -kTextRaise, 0, 0, Label::kTextUnwrapped));
    label->setAnchor(Sprite::kCenter);
    overlay->addChild(label.get());
    // Has to follow add, which stores the entry with an empty label.
    entries_[name].label = label;
    return label.get();
}

void NamedOverlays::remove(const std::string& name) {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        return;
    }
    found->second.sprite->remove();
    entries_.erase(found);
}

Sprite* NamedOverlays::find(const std::string& name) const {
    auto found = entries_.find(name);
    return found != entries_.end() ? found->second.sprite.get() : nullptr;
}

Label* NamedOverlays::findText(const std::string& name) const {
    auto found = entries_.find(name);
    return found != entries_.end() ? found->second.label.get() : nullptr;
}
