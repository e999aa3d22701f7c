#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/text/GlyphSet.h"
#include "framework/widgets/sprites/Sprite.h"

#include <string>
#include <vector>

class ConfigNode;
class Painter;

// A sprite that shows a text in a bitmap font. It breaks the text into lines by its wrap
// style, places them by its vertical and horizontal alignment, can fit its own size to the
// text, and renders the text into an image of its own, which it then draws as a sprite. The
// sprite's colour is the text colour and its alpha the text's.
//
// A label whose font is not there yet (its section still loading) shows nothing; it picks the
// font up when it is next drawn after the font has loaded.
class Label : public Sprite {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum TextWrap : int { kTextUnwrapped = 0, kTextTruncated = 1, kTextWordWrapped = 2 };
    enum AlignV : int { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };
    enum AlignH : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    // The largest side of the image a label renders into: beyond the 800 x 600 screen, and a
    // hundred lines of a help text scrolled in its panel. A text or font that lays out larger
    // (only a damaged font gets there) is drawn clipped to it, rather than into an image of up
    // to a thousand million bytes that takes seconds to fill.
    static constexpr int kMaxCanvasSide = 2048;

    // Reads the sprite's attributes, then "font" with "section", "wrapstyle", "autofitsize",
    // "alignv", "alignh" and the text: "text", else "value", else the localised text of
    // "textid".
    explicit Label(ConfigNode& definition);
    Label(GlyphSet* font, int x, int y, int width, int height, int wrapStyle);
    ~Label() override;

    void draw(Painter& painter) override;

    virtual int getAlignV() const;
    virtual int getAlignH() const;
    // With autofitsize the vertical alignment refits the label's width and the horizontal one
    // its height: a label that changes alignment keeps the other side as it was.
    virtual void setAlignV(int align);
    virtual void setAlignH(int align);
    // Where the last layout put the text, in label coordinates.
    virtual Rect getTextBounds() const;
    // Each backslash followed by "n" becomes a line break. A text equal to the current one
    // changes nothing; another is laid out at once (and fitted, with autofitsize).
    virtual void setText(const std::u16string& text);
    virtual const std::u16string& getText() const;
    // The text is laid out in the new font at the next text change, fit or layout.
    virtual void setFont(GlyphSet* font);
    virtual GlyphSet* getFont() const;
    // One of TextWrap. The frame strip's wrap style is the sprite's and is another matter.
    virtual void setTextWrapStyle(int wrapStyle);
    virtual int getTextWrapStyle() const;
    // Lay the text out, then size the label to it: both sides, the width or the height.
    virtual void fitToText();
    virtual void fitWidthToText();
    virtual void fitHeightToText();
    // Breaks the text into lines, places them and renders them into the label's image.
    virtual void layout();

    bool isAutoFitSize() const { return autoFitSize_; }
    void setAutoFitSize(bool autoFit) { autoFitSize_ = autoFit; }
    // The result of the last layout: the lines and where each starts.
    const std::vector<std::u16string>& getLines() const { return lines_; }
    const std::vector<PointF>& getLinePositions() const { return positions_; }

protected:
    // Takes up a font that was named but not loaded when the label was made, once it is, and
    // lays the text out in it.
    void pickUpPendingFont();

private:
    void readDefinition(ConfigNode& definition);
    void breakLines();
    void breakTruncated(std::u16string_view piece);
    void breakWords(std::u16string_view piece);
    void placeLines();
    void render();
    void dropImage();

    std::u16string text_;
    Holder<GlyphSet> font_;
    // The font resource named by the definition, while the label waits for it to load.
    std::string pendingFontName_;
    std::string pendingFontSection_;
    int wrapStyle_ = kTextUnwrapped;
    int alignV_ = kAlignTop;
    int alignH_ = kAlignLeft;
    bool autoFitSize_ = true;
    std::vector<std::u16string> lines_;
    std::vector<PointF> positions_;
    Rect bounds_;
};

// A label in a filled box with a one-pixel border, as tooltips show it. The box is drawn at
// the painter's origin around the label's own size.
class ToolTipLabel : public Label {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Reads the label's attributes, then "backgroundcolor", "bordercolor" and "padding".
    explicit ToolTipLabel(ConfigNode& definition);

    void draw(Painter& painter) override;
    // A tooltip label shows the tooltip text it is given.
    void setTooltip(const std::u16string& text) override;

    int getBackgroundColor() const { return backgroundColour_; }
    int getBorderColor() const { return borderColour_; }
    int getPadding() const { return padding_; }

private:
    int backgroundColour_ = 0xFFFFE1;
    int borderColour_ = 0;
    int padding_ = 3;
};
