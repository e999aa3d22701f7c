// Font definitions and labels over any text: every number of a font is held to its bound and
// a width is the sum of its parts, cut to int; a label lays out any text in every wrap style
// at any size, keeping every character that is not a dropped space, and draws it.

#include "framework/core/config/ConfigDocument.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/text/GlyphSet.h"
#include "framework/widgets/text/Label.h"
#include "fuzz/support/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>

using namespace fuzzsupport;

namespace {

// The bound holds on both sides, so negative numbers pass as long as their magnitude stays within
// it.
void checkBounded(int value, const char* what) {
    FUZZ_CHECK(value >= -GlyphSet::kMaxFontNumber && value <= GlyphSet::kMaxFontNumber,
               std::string(what) + " beyond its bound: " + std::to_string(value));
}

// Adds the width up independently of the font's own code, in 64 bits so that a long text cannot
// overflow before the final clamp. With a side padding of 2, a spacing of 1, a space width of 4
// and an advance of 7 for "A", the text "A A" gives 4 + 8 + 5 + 8 = 25.
std::int64_t expectedWidth(const GlyphSet& font, std::u16string_view text) {
    std::int64_t width = 2 * std::int64_t{font.getSidePadding()};
    for (char16_t c : text) {
        // Just the low byte decides what counts as a space, so U+0120 takes the space width too.
        width += font.getCharSpacing() +
                 ((c & 0xFF) == 32 ? font.getSpaceWidth() : font.glyphFor(c).advance);
    }
    return std::clamp<std::int64_t>(width, INT_MIN, INT_MAX);
}

// Wrapping drops the space it breaks at and splitting drops each line feed, so both sides of a
// comparison go through here before they are matched.
std::u16string withoutBreaks(std::u16string text) {
    std::erase_if(text, [](char16_t c) { return c == u' ' || c == u'\n'; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string fontFile = input.ConsumeRandomLengthString(4096);
    const int width = input.ConsumeIntegralInRange(-50, 400);
    const int height = input.ConsumeIntegralInRange(-50, 300);
    const int wrap = input.ConsumeIntegralInRange(0, 2);
    const bool fit = input.ConsumeBool();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    std::u16string text;
    // Two bytes make one character, low byte first: 0x41 0x00 becomes "A". An odd last byte is
    // left out, and unpaired surrogates can occur.
    for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>(rest[i]) |
                                      (static_cast<unsigned char>(rest[i + 1]) << 8));
    }

    Holder<GlyphSet> font(new GlyphSet());
    Holder<MemoryBuffer32> image(createBuffer32(16, 16));
    font->init("", input.remaining_bytes() % 2 == 0, 0xFFFFFF, image.get());
    font->readDefinitions(*readDocument(fontFile));
    for (int value : {font->getSidePadding(), font->getTopPadding(), font->getBottomPadding(),
                      font->getCharSpacing(), font->getSpaceWidth(), font->getLineHeight()}) {
        checkBounded(value, "a spacing value");
    }
    for (int code = 0; code < GlyphSet::kGlyphCount; ++code) {
        const Glyph& glyph = font->glyphFor(static_cast<char16_t>(code));
        for (int value : {glyph.rect.x, glyph.rect.y, glyph.rect.w, glyph.rect.h, glyph.advance,
                          glyph.offsetX}) {
            checkBounded(value, "a glyph value");
        }
    }
    // Checked before any label is made, because word wrapping and truncating add up single
    // character widths and rely on this sum.
    FUZZ_CHECK(font->textWidth(text) == expectedWidth(*font, text), "a width is not its sum");

    Holder<Label> label(new Label(font.get(), 0, 0, width, height, wrap));
    // Set before the text, since setText reads the flag to choose between fitting the label and a
    // plain layout.
    label->setAutoFitSize(fit);
    label->setText(text);
    // Setting the text a label already has (the empty one) lays nothing out.
    label->layout();
    std::u16string laidOut;
    for (const std::u16string& line : label->getLines()) {
        laidOut += line;
    }
    // Read back from the label, because setText has already turned each backslash and "n" into a
    // line feed.
    const std::u16string stored = label->getText();
    if (wrap == Label::kTextUnwrapped) {
        FUZZ_CHECK(withoutBreaks(laidOut) == withoutBreaks(stored), "unwrapped text changed");
    } else if (wrap == Label::kTextWordWrapped) {
        FUZZ_CHECK(withoutBreaks(laidOut) == withoutBreaks(stored), "word wrap lost characters");
    } else {
        // Truncating replaces characters with an ellipsis, so the line count is compared instead:
        // "a", two line feeds and "b" must give three lines, the middle one empty.
        const auto pieces = std::count(stored.begin(), stored.end(), u'\n') + 1;
        FUZZ_CHECK(static_cast<long>(label->getLines().size()) == pieces,
                   "truncating changed the number of lines");
    }

    Holder<MemoryBuffer32> canvas(createBuffer32(64, 32));
    Holder<Painter> painter(canvas->createPainter());
    label->draw(*painter);
    return 0;
}
