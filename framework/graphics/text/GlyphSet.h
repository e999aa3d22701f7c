#pragma once

#include "framework/core/objects/Color.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class ConfigNode;
class Painter;

// One character of a bitmap font: where it sits in the font image, how far the pen moves after
// it and how far right of the pen it is drawn.
struct Glyph {
    bool defined = false;
    Rect rect;
    int advance = 0;
    int offsetX = 0;
};

// A bitmap font in memory: a font image holding the glyphs side by side, an optional alpha mask
// for fonts drawn in the painter's colour, one glyph per 8-bit character code, and the spacing
// values of the whole font.
//
// Text is 16-bit, but the fonts cover one 8-bit character set: every character is looked up by
// the low 8 bits of its code. A code the font file does not give has an empty glyph: it draws
// nothing and advances by the character spacing only.
class GlyphSet : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The only drawing mode there is; labels colour and pad their text only in it.
    static constexpr int kModeDefault = 2;
    static constexpr int kGlyphCount = 256;
    // Every number of a font file is held to this size either way (the largest image side),
    // so that measuring and drawing can never overflow.
    static constexpr int kMaxFontNumber = kMaxBufferSide;

    GlyphSet() = default;
    ~GlyphSet() override;
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    // Draws `text` with the pen starting at (x, y): each glyph is blitted from the font image
    // (or painted in the painter's colour through the mask) and the target keeps the larger of
    // its own alpha and the glyph's, so text drawn onto a clear canvas stays opaque.
    virtual void drawText(Painter& painter, std::u16string_view text, int x, int y) const;
    // The width `text` takes, both side paddings included; 0 for a set never initialised.
    // A width beyond the range of int is cut to it.
    virtual int textWidth(std::u16string_view text) const;
    virtual void setMode(int mode);
    virtual int getMode() const;
    // The colour text should be drawn in: `fallback` for a font drawn through its mask (the
    // glyphs take the painter's colour), else the font's own colour.
    virtual Color getColor(Color fallback) const;

    // Takes the font image and reads the font file `definitionFileName` (a data file, read
    // through the file system). With useMask the glyphs are painted through the image's alpha
    // channel in the painter's colour instead of blitted. A file that is missing or names
    // nothing leaves every glyph empty; the set still counts as loaded.
    void init(const std::string& definitionFileName, bool useMask, std::uint32_t colour,
              PixelBuffer* fontImage);
    // Reads the spacing values ("charsetinfo") and the glyphs ("charset") from the definitions
    // of a font file already in memory, and marks the set loaded.
    void readDefinitions(const ConfigNode& definitions);

    bool isLoaded() const { return loaded_; }
    // The height of one text line.
    int getLineHeight() const { return lineHeight_; }
    int getSidePadding() const { return sidePadding_; }
    int getTopPadding() const { return topPadding_; }
    // Labels add it below a block of text.
    int getBottomPadding() const { return bottomPadding_; }
    int getCharSpacing() const { return charSpacing_; }
    int getSpaceWidth() const { return spaceWidth_; }

    // The glyph of a character, by the low 8 bits of its code.
    const Glyph& glyphFor(char16_t character) const { return glyphs_[character & 0xFFu]; }

    PixelBuffer* getImage() const { return image_.get(); }
    ByteMask* getMask() const { return mask_.get(); }

private:
    void readSpacing(const ConfigNode& info);
    void readGlyph(const ConfigNode& definition);

    Holder<PixelBuffer> image_;
    Holder<ByteMask> mask_;
    std::uint32_t colour_ = 0;
    int mode_ = kModeDefault;
    bool loaded_ = false;
    std::array<Glyph, kGlyphCount> glyphs_{};
    int sidePadding_ = 0;
    int topPadding_ = 0;
    int bottomPadding_ = 0;
    int charSpacing_ = 0;
    int spaceWidth_ = 0;
    int lineHeightValue_ = 0;
    int lineHeight_ = 0;
};

// The characters the game's fonts are made for, space first: the characters a text field
// accepts. Latin-1 code points; compare by the low 8 bits, as the fonts do.
extern const std::u16string_view kDefaultCharacterSet;
