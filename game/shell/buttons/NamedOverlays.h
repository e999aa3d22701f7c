#pragma once

#include "framework/core/objects/Holder.h"

#include <string>
#include <unordered_map>

class GameNode;
class GlyphSet;
class Label;
class PixelBuffer;
class Sprite;

// The pictures a tile or a thumbnail shows over its own image, each under a name: the state
// icons (finished, last played, saved game, the finished puzzles of a category) and the count
// of plays. An overlay is a sprite linked last under its button, so it draws over the button's
// image, and found again by its name to be taken off.
class NamedOverlays {
public:
    explicit NamedOverlays(GameNode& owner);
    ~NamedOverlays();

    NamedOverlays(const NamedOverlays&) = delete;
    NamedOverlays& operator=(const NamedOverlays&) = delete;

    // A new overlay showing frame `frame` of `image` cut into a strip of `frameCount` frames,
    // centred where the whole image would stand with its top-left corner at (x, y) of the
    // button. An overlay added before under the same name is forgotten but stays on the button.
    Sprite* add(const std::string& name, int x, int y, PixelBuffer* image, int frameCount,
                int frame);
    // The same with one frame of `image`, and a label in `font` centred a little above the
    // middle of it, for the caller's text.
    Label* addText(const std::string& name, int x, int y, PixelBuffer* image, GlyphSet* font);
    // Takes the overlay off (the scene unlinks it at the end of the frame) and forgets it. An
    // unknown name is ignored.
    void remove(const std::string& name);

    Sprite* find(const std::string& name) const;
    Label* findText(const std::string& name) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Holder<Sprite> sprite;
        Holder<Label> label;
    };

    GameNode& owner_;
    std::unordered_map<std::string, Entry> entries_;
};
