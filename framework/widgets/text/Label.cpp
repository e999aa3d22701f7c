#include "framework/widgets/text/Label.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/Rounding.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/sprites/ResourceLookup.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

JIGSAW_DEFINE_CLASS_INFO(Label, Sprite)
JIGSAW_DEFINE_CLASS_INFO(ToolTipLabel, Label)

namespace {

const ConfigLeaf* attribute(const ConfigNode& definition, const char* id) {
    const ConfigValue* value = definition.findChild(id);
    return value && value->isLeaf() ? static_cast<const ConfigLeaf*>(value) : nullptr;
}

// The position of `word` among three words, or -1.
int indexOfWord(const std::string& word, const char* first, const char* second, const char* third) {
    return word == first ? 0 : word == second ? 1 : word == third ? 2 : -1;
}

constexpr std::u16string_view kEllipsis = u"...";

// Texts from definitions write a line break as a backslash and an "n".
std::u16string withLineBreaks(const std::u16string& text) {
    std::u16string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            converted += u'\n';
            ++i;
        } else {
            converted += text[i];
        }
    }
    return converted;
}

// A side of a tooltip's box: the label's side and twice its padding, plus `extra`, in a
// range the painter can add positions to. A definition can give any size or padding.
int boxSide(int side, int padding, int extra) {
    constexpr std::int64_t kLimit = INT_MAX / 4;
    return static_cast<int>(
        std::clamp(std::int64_t{side} + 2 * std::int64_t{padding} + extra, -kLimit, kLimit));
}

// A tooltip's padding, held to what a box on the screen can use either way.
constexpr int kMaxPadding = 4096;

// The widths of every part of one piece of text, each measured at no cost: a text's width in
// a bitmap font is the empty text's (the side paddings) plus each character's own, so the
// sums of the characters' widths are taken once. Wrapping measures a piece's parts many
// times over, which would otherwise cost the cube of a long piece's length.
class PieceWidths {
public:
    PieceWidths(const GlyphSet& font, std::u16string_view piece)
        : empty_(font.textWidth(u"")) {
        sums_.reserve(piece.size() + 1);
        sums_.push_back(0);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            sums_.push_back(sums_.back() + font.textWidth(piece.substr(i, 1)) - empty_);
        }
    }

    // The width of the piece's characters [begin, end), as the font measures them.
    int width(std::size_t begin, std::size_t end) const {
        return static_cast<int>(
            std::clamp<std::int64_t>(empty_ + sums_[end] - sums_[begin], INT_MIN, INT_MAX));
    }

private:
    std::int64_t empty_;
    std::vector<std::int64_t> sums_;
};

} // namespace

Label::Label(ConfigNode& definition)
    : Sprite(definition) {
    readDefinition(definition);
}

Label::Label(GlyphSet* font, int x, int y, int width, int height, int wrapStyle)
    : Sprite(x, y, width, height)
    , font_(font)
    , wrapStyle_(wrapStyle) {}

Label::~Label() = default;

void Label::readDefinition(ConfigNode& definition) {
    if (const ConfigLeaf* font = attribute(definition, "font")) {
        pendingFontName_ = font->narrowValue();
        pendingFontSection_ = definition.getLeaf("section")->narrowValue();
        font_ = findFontResource(pendingFontName_, pendingFontSection_);
        if (font_) {
            pendingFontName_.clear();
        }
    }
    if (const ConfigLeaf* wrap = attribute(definition, "wrapstyle")) {
        const std::string word = wrap->narrowValue();
        if (word == "none") {
            wrapStyle_ = kTextUnwrapped;
        } else if (word == "wordwrap" || word == "truncate") {
            // A wrapping label keeps its width, unless the definition asks for a fit below.
            wrapStyle_ = word == "wordwrap" ? kTextWordWrapped : kTextTruncated;
            autoFitSize_ = false;
        }
    }
    if (const ConfigLeaf* autoFit = attribute(definition, "autofitsize")) {
        autoFitSize_ = autoFit->toBool();
        if (autoFitSize_) {
            fitToText();
        }
    }
    if (const ConfigLeaf* align = attribute(definition, "alignv")) {
        const int value = indexOfWord(align->narrowValue(), "top", "center", "bottom");
        if (value >= 0) {
            alignV_ = value;
        }
    }
    if (const ConfigLeaf* align = attribute(definition, "alignh")) {
        const int value = indexOfWord(align->narrowValue(), "left", "center", "right");
        if (value >= 0) {
            alignH_ = value;
        }
    }
    if (const ConfigLeaf* text = attribute(definition, "text")) {
        setText(text->wideValue());
    } else if (const ConfigLeaf* value = attribute(definition, "value")) {
        setText(value->wideValue());
    } else if (const ConfigLeaf* id = attribute(definition, "textid")) {
        setText(PropertyStore::getText(id->narrowValue()));
    }
}

void Label::pickUpPendingFont() {
    if (font_ || pendingFontName_.empty()) {
        return;
    }
    GlyphSet* font = findFontResource(pendingFontName_, pendingFontSection_);
    if (!font) {
        return;
    }
    setFont(font);
    if (autoFitSize_) {
        fitToText();
    } else {
        layout();
    }
}

void Label::draw(Painter& painter) {
    pickUpPendingFont();
    Sprite::draw(painter);
}

int Label::getAlignV() const {
    return alignV_;
}

int Label::getAlignH() const {
    return alignH_;
}

void Label::setAlignV(int align) {
    alignV_ = align;
    if (autoFitSize_) {
        fitWidthToText();
    }
}

void Label::setAlignH(int align) {
    alignH_ = align;
    if (autoFitSize_) {
        fitHeightToText();
    }
}

Rect Label::getTextBounds() const {
    return bounds_;
}

void Label::setText(const std::u16string& text) {
    std::u16string converted = withLineBreaks(text);
    if (converted == text_) {
        return;
    }
    text_ = std::move(converted);
    if (autoFitSize_) {
        fitToText();
    } else {
        layout();
    }
}

const std::u16string& Label::getText() const {
    return text_;
}

void Label::setFont(GlyphSet* font) {
    font_ = font;
    pendingFontName_.clear();
}

GlyphSet* Label::getFont() const {
    return font_.get();
}

void Label::setTextWrapStyle(int wrapStyle) {
    wrapStyle_ = wrapStyle;
    if (autoFitSize_) {
        fitToText();
    }
}

int Label::getTextWrapStyle() const {
    return wrapStyle_;
}

void Label::fitToText() {
    layout();
    setWidth(bounds_.w + 1);
    setHeight(bounds_.h);
}

void Label::fitWidthToText() {
    layout();
    setWidth(bounds_.w + 1);
}

void Label::fitHeightToText() {
    layout();
    setHeight(bounds_.h);
}

void Label::layout() {
    if (font_) {
        breakLines();
        placeLines();
    } else {
        // Nothing can be measured without a font: the label shows nothing until it has one.
        lines_.clear();
        positions_.clear();
        bounds_ = {};
    }
    if (font_ && !text_.empty() && bounds_.w > 0 && bounds_.h > 0) {
        render();
    } else {
        dropImage();
    }
}

void Label::dropImage() {
    // Dropping the image must not cost a label of fixed size its box, which the next text is
    // wrapped and aligned in.
    const int width = getWidth();
    const int height = getHeight();
    setImage(nullptr);
    setSize(width, height);
}

void Label::breakLines() {
    lines_.clear();
    const std::u16string_view text = text_;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(u'\n', start);
        const std::u16string_view piece = text.substr(start, end - start);
        if (wrapStyle_ == kTextTruncated) {
            breakTruncated(piece);
        } else if (wrapStyle_ == kTextWordWrapped) {
            breakWords(piece);
        } else {
            lines_.emplace_back(piece);
        }
        if (end == std::u16string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

void Label::breakTruncated(std::u16string_view piece) {
    const int width = getWidth();
    const PieceWidths widths(*font_, piece);
    if (width >= widths.width(0, piece.size())) {
        lines_.emplace_back(piece);
        return;
    }
    const int ellipsisWidth = font_->textWidth(kEllipsis);
    // The fewest characters that, with the ellipsis, reach the label's width: one fewer
    // is kept, so the line ends inside the label.
    std::size_t count = 0;
    while (count < piece.size() && std::int64_t{widths.width(0, count)} + ellipsisWidth < width) {
        ++count;
    }
    std::u16string line(piece.substr(0, count > 0 ? count - 1 : 0));
    line += kEllipsis;
    lines_.push_back(std::move(line));
}

void Label::breakWords(std::u16string_view piece) {
    const int width = getWidth();
    const PieceWidths widths(*font_, piece);
    // The rest still to break is piece[from, piece.size()).
    std::size_t from = 0;
    const std::size_t size = piece.size();
    while (widths.width(from, size) > width) {
        // The last space before which the line fits, searching back from the end.
        std::size_t fitting = std::u16string_view::npos;
        for (std::size_t end = size; end > from;) {
            const std::size_t space = piece.rfind(u' ', end - 1);
            if (space == std::u16string_view::npos || space < from) {
                break;
            }
            if (widths.width(from, space) <= width) {
                fitting = space;
                break;
            }
            end = space;
        }
        if (fitting != std::u16string_view::npos) {
            lines_.emplace_back(piece.substr(from, fitting - from));
            from = fitting + 1;
            continue;
        }
        // The first word alone is wider than the label: break it after as many characters as
        // fit, and at least one, so every line takes something off the rest. A single
        // character wider than the label is the last line as it is, and so is a rest that has
        // become empty (in a label narrower than the font's side paddings even that is too
        // wide).
        if (size - from <= 1) {
            break;
        }
        std::size_t count = 1;
        while (from + count < size && widths.width(from, from + count + 1) <= width) {
            ++count;
        }
        lines_.emplace_back(piece.substr(from, count));
        from += count;
        // A break that lands just before a space breaks there: the space goes, as it would.
        if (from < size && piece[from] == u' ') {
            ++from;
        }
    }
    lines_.emplace_back(piece.substr(from));
}

void Label::placeLines() {
    positions_.clear();
    const int width = getWidth();
    const int height = getHeight();
    const int lineHeight = font_->getLineHeight();
    const int count = static_cast<int>(lines_.size());

    int y = 0;
    if (alignV_ == kAlignMiddle) {
        y = (height - count * lineHeight) / 2;
    } else if (alignV_ == kAlignBottom) {
        y = height - count * lineHeight;
    }
    int minX = INT_MAX;
    int maxWidth = 0;
    for (const std::u16string& line : lines_) {
        const int lineWidth = font_->textWidth(line);
        int x = 0;
        // A label that fits its size to the text aligns the lines to each other only.
        if (alignH_ == kAlignCenter) {
            x = autoFitSize_ ? -(lineWidth / 2) : (width - lineWidth) / 2;
        } else if (alignH_ == kAlignRight) {
            x = autoFitSize_ ? -lineWidth : width - lineWidth;
        }
        minX = std::min(minX, x);
        maxWidth = std::max(maxWidth, lineWidth);
        positions_.push_back({static_cast<float>(x), static_cast<float>(y)});
        y += lineHeight;
    }
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    if (autoFitSize_) {
        int leftmost = INT_MAX;
        for (const PointF& position : positions_) {
            leftmost = std::min(leftmost, roundToInt(position.x));
        }
        for (PointF& position : positions_) {
            position.x -= static_cast<float>(leftmost);
        }
    }
    const int bottomPadding =
        font_->getMode() == GlyphSet::kModeDefault ? font_->getBottomPadding() : 0;
    bounds_ = {minX, roundToInt(positions_.front().y), maxWidth,
               count * lineHeight + bottomPadding};
}

void Label::render() {
    const int canvasWidth = std::min(autoFitSize_ ? bounds_.w : getWidth(), kMaxCanvasSide);
    const int canvasHeight = std::min(autoFitSize_ ? bounds_.h : getHeight(), kMaxCanvasSide);
    auto* canvas =
        isKindOf<MemoryBuffer32>(getImage()) ? static_cast<MemoryBuffer32*>(getImage()) : nullptr;
    if (!canvas || canvas->getWidth() != canvasWidth || canvas->getHeight() != canvasHeight) {
        Holder<MemoryBuffer32> fresh(createBuffer32(canvasWidth, canvasHeight));
        if (!fresh) {
            dropImage();
            return;
        }
        setImage(fresh.get());
        canvas = fresh.get();
    }
    for (int row = 0; row < canvasHeight; ++row) {
        std::fill_n(canvas->row(row), canvasWidth, 0u);
    }

    Holder<Painter> painter(canvas->createPainter());
    painter->setFont(font_.get());
    const bool coloured = font_->getMode() == GlyphSet::kModeDefault;
    const Color textColour(static_cast<std::uint32_t>(getColor()));
    // The clear canvas takes the colour the glyphs are drawn in, still fully transparent, so
    // the soft edges of the glyphs blend towards their own colour and not towards black.
    if (coloured) {
        painter->setColor(font_->getColor(textColour));
    }
    painter->clear();
    if (coloured) {
        painter->setColor(textColour);
    }
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        painter->drawText(lines_[index], roundToInt(positions_[index].x),
                          roundToInt(positions_[index].y));
    }
    canvas->setChanged(true);
    // The image may be the one drawn before, now showing another text.
    markChanged();
}

ToolTipLabel::ToolTipLabel(ConfigNode& definition)
    : Label(definition) {
    if (const ConfigLeaf* colour = attribute(definition, "backgroundcolor")) {
        backgroundColour_ = colour->toInt();
    }
    if (const ConfigLeaf* colour = attribute(definition, "bordercolor")) {
        borderColour_ = colour->toInt();
    }
    if (const ConfigLeaf* padding = attribute(definition, "padding")) {
        padding_ = std::clamp(padding->toInt(), -kMaxPadding, kMaxPadding);
    }
}

void ToolTipLabel::draw(Painter& painter) {
    // First, so the box fits the text the label is about to show.
    pickUpPendingFont();
    const Color savedColour = painter.getColor();
    const int savedAlpha = painter.getAlpha();
    painter.setAlpha(getAlpha());
    const int p = padding_;
    const int width = getWidth();
    const int height = getHeight();
    painter.setColor(Color(static_cast<std::uint32_t>(borderColour_)));
    painter.drawRectAt(-p, -p, boxSide(width, p, 0), boxSide(height, p, 0));
    painter.setColor(Color(static_cast<std::uint32_t>(backgroundColour_)));
    painter.fillRectAt(1 - p, 1 - p, boxSide(width, p, -2), boxSide(height, p, -2));
    painter.setColor(savedColour);
    painter.setAlpha(savedAlpha);
    Label::draw(painter);
}

void ToolTipLabel::setTooltip(const std::u16string& text) {
    setText(text);
}
