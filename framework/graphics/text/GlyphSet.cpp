#include "framework/graphics/text/GlyphSet.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/graphics/painters/Painter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

JIGSAW_DEFINE_CLASS_INFO(GlyphSet, Object)

const std::u16string_view kDefaultCharacterSet =
    u" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^*()/:;'+,-.=?"
    u"¡¢£¥§©®¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýÿ";

namespace {

constexpr unsigned kSpace = 32;
constexpr unsigned kDoubleQuote = 34;
constexpr unsigned kApostrophe = 39;
// Glyphs drawn further off than this lie outside any image, and the painter's own sums stay
// inside int.
constexpr std::int64_t kMaxCoordinate = std::numeric_limits<int>::max() / 4;

unsigned codeOf(char16_t character) {
    return character & 0xFFu;
}

// A number of the font file, held to what a font can mean.
int fontNumber(const ConfigNode& node, const char* name) {
    return std::clamp(node.getLeaf(name)->toInt(), -GlyphSet::kMaxFontNumber,
                      GlyphSet::kMaxFontNumber);
}

int toIntRange(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

GlyphSet::~GlyphSet() = default;

void GlyphSet::init(const std::string& definitionFileName, bool useMask, std::uint32_t colour,
                    PixelBuffer* fontImage) {
    colour_ = colour;
    if (useMask && isKindOf<MemoryBuffer32>(fontImage)) {
        mask_ = extractChannel(*static_cast<MemoryBuffer32*>(fontImage), kChannelAlpha);
    }
    image_ = fontImage;

    // An empty name queues no file: the set is loaded with no glyphs.
    Holder<ConfigDocument> document(new ConfigDocument(definitionFileName));
    document->loadAll();
    readDefinitions(*document);
}

void GlyphSet::readDefinitions(const ConfigNode& definitions) {
    readSpacing(*definitions.getNode("charsetinfo"));
    const ConfigVector& charset = *definitions.getVector("charset");
    for (int index = 0; index < charset.size(); ++index) {
        const ConfigValue* element = charset.elementAt(index);
        if (element->isNode()) {
            readGlyph(static_cast<const ConfigNode&>(*element));
        }
    }
    loaded_ = true;
}

void GlyphSet::readSpacing(const ConfigNode& info) {
    sidePadding_ = fontNumber(info, "sidepad");
    topPadding_ = fontNumber(info, "toppad");
    bottomPadding_ = fontNumber(info, "bottompad");
    charSpacing_ = fontNumber(info, "charspacing");
    spaceWidth_ = fontNumber(info, "spacewidth");
    lineHeightValue_ = fontNumber(info, "lineheight");
    lineHeight_ = lineHeightValue_;
}

void GlyphSet::readGlyph(const ConfigNode& definition) {
    // The character is the first byte of the id; the rest of the id is a note for the reader.
    const std::string& id = definition.id();
    unsigned code = id.empty() ? 0 : static_cast<unsigned char>(id[0]);
    // An id of `"` cannot be told from the apostrophe in the font files, which list the double
    // quote first: the second one is the apostrophe.
    if (code == kDoubleQuote && glyphs_[kDoubleQuote].defined) {
        code = kApostrophe;
    }

    Glyph& glyph = glyphs_[code];
    glyph.rect = {fontNumber(definition, "x"), fontNumber(definition, "y"),
                  fontNumber(definition, "w"), fontNumber(definition, "h")};
    glyph.advance = fontNumber(definition, "width");
    glyph.offsetX = fontNumber(definition, "offsetx");
    glyph.defined = true;
    lineHeight_ = lineHeightValue_ != 0 ? lineHeightValue_ : glyph.rect.h;
}

int GlyphSet::textWidth(std::u16string_view text) const {
    if (!loaded_) {
        return 0;
    }
    // Each step is bounded by the font's numbers, so only the sum over a long text needs more
    // than an int.
    std::int64_t width = 2 * std::int64_t{sidePadding_};
    for (char16_t character : text) {
        const unsigned code = codeOf(character);
        width += charSpacing_ + (code == kSpace ? spaceWidth_ : glyphs_[code].advance);
    }
    return toIntRange(width);
}

void GlyphSet::drawText(Painter& painter, std::u16string_view text, int x, int y) const {
    // Kept wide: a long text can walk the pen past the range of int, where nothing is drawn.
    std::int64_t pen = std::int64_t{x} + sidePadding_;
    const std::int64_t glyphTop = std::int64_t{y} - topPadding_;
    if (glyphTop < -kMaxCoordinate || glyphTop > kMaxCoordinate) {
        return;
    }
    const int glyphY = static_cast<int>(glyphTop);
    for (char16_t character : text) {
        const unsigned code = codeOf(character);
        if (loaded_ && code == kSpace) {
            pen += spaceWidth_ + charSpacing_;
            continue;
        }
        const Glyph& glyph = glyphs_[code];
        const std::int64_t glyphLeft = pen + glyph.offsetX;
        pen += glyph.advance + charSpacing_;
        if (glyphLeft < -kMaxCoordinate || glyphLeft > kMaxCoordinate) {
            continue;
        }
        const int glyphX = static_cast<int>(glyphLeft);
        // A rectangle reaching outside the font image is cut to it by the painter.
        if (mask_) {
            painter.drawMaskRect(mask_.get(), glyphX, glyphY, glyph.rect);
        } else {
            painter.blitRect(image_.get(), glyphX, glyphY, glyph.rect);
        }
        painter.maxChannelRect(image_.get(), kChannelAlpha, glyphX, glyphY, glyph.rect);
    }
}

void GlyphSet::setMode(int mode) {
    mode_ = mode;
}

int GlyphSet::getMode() const {
    return mode_;
}

Color GlyphSet::getColor(Color fallback) const {
    return mask_ ? fallback : Color(colour_);
}
