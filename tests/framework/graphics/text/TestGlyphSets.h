#pragma once

// Bitmap fonts made up in the test: the font file is written as XML text and read the way the
// game reads its own, so the glyph set under test is a real one.

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/text/GlyphSet.h"

#include <string>
#include <vector>

namespace fonttest {

struct TestGlyph {
    // The id attribute's text; its first byte is the character.
    std::string id;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int advance = 0;
    int offsetX = 0;
};

inline std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '"':
            escaped += "&quot;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The text of a font file: `info` holds the attributes of "charsetinfo" as written in XML.
inline std::string fontFileText(const std::string& info, const std::vector<TestGlyph>& glyphs) {
    std::string xml =
        "<root>\n  <Node id=\"charsetinfo\" " + info + "/>\n  <Vector id=\"charset\">\n";
    for (const TestGlyph& g : glyphs) {
        xml += "    <Glyph id=\"" + xmlEscaped(g.id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
               std::to_string(g.y) + "\" w=\"" + std::to_string(g.w) + "\" h=\"" +
               std::to_string(g.h) + "\" width=\"" + std::to_string(g.advance) + "\" offsetx=\"" +
               std::to_string(g.offsetX) + "\"/>\n";
    }
    return xml + "  </Vector>\n</root>\n";
}

// A loaded glyph set over `image` with the glyphs and spacing given.
inline Holder<GlyphSet> makeGlyphSet(const std::string& info, const std::vector<TestGlyph>& glyphs,
                                     PixelBuffer* image = nullptr, bool useMask = false,
                                     std::uint32_t colour = 0) {
    Holder<GlyphSet> font(new GlyphSet);
    font->init("", useMask, colour, image);
    Holder<ConfigDocument> document(new ConfigDocument);
    document->loadFromText(fontFileText(info, glyphs));
    font->readDefinitions(*document);
    return font;
}

} // namespace fonttest
