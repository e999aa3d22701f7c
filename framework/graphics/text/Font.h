#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/images/Image.h"
#include "framework/graphics/text/GlyphSet.h"

#include <string>

// A bitmap-font resource: the glyph picture, loaded as an Image (with its mask and colour),
// and the glyph set read from the font file "format".
//
// A font defined by "size" and "attached" instead of "format" loads nothing: its object stays
// null. Its class information names Resource as the base, so the kind-of test does not take a
// font for an Image, although it is one in every other way.
class Font : public Image {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Font(ConfigNode& definition);
    ~Font() override;

    void load() override;
    // The GlyphSet, or null.
    Object* getObject() const override;
    void unload() override;
    std::string describe() const override;

    GlyphSet* glyphSet() const { return glyphSet_.get(); }
    int fontSize() const { return fontSize_; }
    const std::string& attachedFile() const { return attachedFile_; }
    const std::string& formatFile() const { return formatFile_; }

private:
    Holder<GlyphSet> glyphSet_;
    int fontSize_ = 0;
    std::string attachedFile_;
    std::string formatFile_;
};
