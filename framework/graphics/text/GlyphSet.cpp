#include "framework/graphics/text/GlyphSet.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/graphics/painters/Painter.h"

JIGSAW_DEFINE_CLASS_INFO(GlyphSet, Object)

const std::u16string_view kDefaultCharacterSet =
    u" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^*()/:;'+,-.=?"
    u"¡¢£¥§©®¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýÿ";

namespace {

constexpr unsigned kSpace = 32;
constexpr unsigned kDoubleQuote = 34;
constexpr unsigned kApostrophe = 39;

unsigned codeOf(char16_t character) {
    return character & 0xFFu;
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
    sidePadding_ = info.getLeaf("sidepad")->toInt();
    topPadding_ = info.getLeaf("toppad")->toInt();
    bottomPadding_ = info.getLeaf("bottompad")->toInt();
    charSpacing_ = info.getLeaf("charspacing")->toInt();
    spaceWidth_ = info.getLeaf("spacewidth")->toInt();
    lineHeightValue_ = info.getLeaf("lineheight")->toInt();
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
    glyph.rect = {definition.getLeaf("x")->toInt(), definition.getLeaf("y")->toInt(),
                  definition.getLeaf("w")->toInt(), definition.getLeaf("h")->toInt()};
    glyph.advance = definition.getLeaf("width")->toInt();
    glyph.offsetX = definition.getLeaf("offsetx")->toInt();
    glyph.defined = true;
    lineHeight_ = lineHeightValue_ != 0 ? lineHeightValue_ : glyph.rect.h;
}

int GlyphSet::textWidth(std::u16string_view text) const {
    if (!loaded_) {
        return 0;
    }
    int width = 2 * sidePadding_;
    for (char16_t character : text) {
        const unsigned code = codeOf(character);
        width += charSpacing_ + (code == kSpace ? spaceWidth_ : glyphs_[code].advance);
    }
    return width;
}

void GlyphSet::drawText(Painter& painter, std::u16string_view text, int x, int y) const {
    int pen = x + sidePadding_;
    const int glyphY = y - topPadding_;
    for (char16_t character : text) {
        const unsigned code = codeOf(character);
        if (loaded_ && code == kSpace) {
            pen += spaceWidth_ + charSpacing_;
            continue;
        }
        const Glyph& glyph = glyphs_[code];
        const int glyphX = pen + glyph.offsetX;
        // A rectangle reaching outside the font image is cut to it by the painter.
        if (mask_) {
            painter.drawMaskRect(mask_.get(), glyphX, glyphY, glyph.rect);
        } else {
            painter.blitRect(image_.get(), glyphX, glyphY, glyph.rect);
        }
        painter.maxChannelRect(image_.get(), kChannelAlpha, glyphX, glyphY, glyph.rect);
        pen += glyph.advance + charSpacing_;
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
