/*
 * Keeps the state of a drawable node and turns it into painter calls. Setters store a value and
 * mark the sprite dirty where its look changes, and draw reads it all and clears the mark. The
 * size drives the anchor and pivot points, which are recomputed on every size change and in turn
 * place the image, the display rectangle and the hit box. Animation works by moving the frame
 * rectangle along the image in steps of the frame offset, starting from the section rectangle, so
 * stepping shows nothing until a section has been set.
 */
#include "framework/widgets/sprites/Sprite.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/Rounding.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/sprites/ResourceLookup.h"

#include <array>

JIGSAW_DEFINE_CLASS_INFO(Sprite, AnimatedNode)

namespace {

// The attribute when the definition has it as a text value, else null: an absent attribute
// keeps the default, which reading the shared empty value would not.
const ConfigLeaf* attribute(const ConfigNode& definition, const char* id) {
    const ConfigValue* value = definition.findChild(id);
    // A child of that name that is not a leaf counts as absent too.
    return value && value->isLeaf() ? static_cast<const ConfigLeaf*>(value) : nullptr;
}

// The index of `word` in `words`, or -1.
template <std::size_t N>
int indexOfWord(const std::string& word, const std::array<const char*, N>& words) {
    for (std::size_t index = 0; index < N; ++index) {
        if (word == words[index]) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// The index of a word is cast straight to WrapStyle, and an index into kPointWords is used as a
// PointType ("bottomright" is 8, kBottomRight), so the order of both tables must follow the enums.
constexpr std::array<const char*, 3> kWrapWords{"once", "switch", "loop"};
constexpr std::array<const char*, 9> kPointWords{
    "topleft", "top", "topright", "left", "center", "right", "bottomleft", "bottom", "bottomright",
};

} // namespace

Sprite::Sprite() = default;

// While this constructor runs, virtual calls reach Sprite's own versions, including those made
// inside setImage. A subclass override therefore sees none of the values read here, and a subclass
// reads its own attributes in its own constructor.
Sprite::Sprite(ConfigNode& definition)
    : AnimatedNode(definition) {
    readDefinition(definition);
}

Sprite::Sprite(int x, int y, PixelBuffer* image) {
    GameNode::setX(x);
    GameNode::setY(y);
    Sprite::setImage(image);
}

Sprite::Sprite(int x, int y, int width, int height) {
    GameNode::setX(x);
    GameNode::setY(y);
    Sprite::setWidth(width);
    Sprite::setHeight(height);
}

Sprite::~Sprite() = default;

// The order matters: setImage takes the image's size, so "width" and "height" come after it to
// override that size, and the frame count has to be known before the strip is set up.
void Sprite::readDefinition(ConfigNode& definition) {
    if (const ConfigLeaf* image = attribute(definition, "image")) {
        Sprite::setImage(
            findImageResource(image->narrowValue(), definition.getLeaf("section")->narrowValue()));
    }
    if (const ConfigLeaf* width = attribute(definition, "width")) {
        Sprite::setWidth(definedExtent(*width));
    }
    if (const ConfigLeaf* height = attribute(definition, "height")) {
        Sprite::setHeight(definedExtent(*height));
    }
    if (const ConfigLeaf* alpha = attribute(definition, "alpha")) {
        Sprite::setAlpha(alpha->toInt());
    }
    if (const ConfigLeaf* colour = attribute(definition, "color")) {
        Sprite::setColor(colour->toInt());
    }
    if (const ConfigLeaf* offsetX = attribute(definition, "frameoffset_x")) {
        frameOffsetX_ = offsetX->toInt();
    }
    if (const ConfigLeaf* offsetY = attribute(definition, "frameoffset_y")) {
        frameOffsetY_ = offsetY->toInt();
    }
    if (const ConfigLeaf* count = attribute(definition, "framecount")) {
        frameCount_ = count->toInt();
    }
    // Before "initanimation" makes the strip there is no section to pick a frame from, so this
    // only counts when the definition's class made one.
    if (const ConfigLeaf* frame = attribute(definition, "currentframe")) {
        setFrame(frame->toInt());
    }
    if (const ConfigLeaf* reverse = attribute(definition, "reverseframes")) {
        reverse_ = reverse->toBool();
    }
    if (const ConfigLeaf* wrap = attribute(definition, "framewrapstyle")) {
        const int style = indexOfWord(wrap->narrowValue(), kWrapWords);
        // An unknown word falls back to looping.
        wrapStyle_ = style >= 0 ? static_cast<WrapStyle>(style) : kWrapLoop;
    }
    if (const ConfigLeaf* anchorX = attribute(definition, "anchorpoint_x")) {
        // This sets the point but leaves the anchor type alone, so the next size change replaces
        // it with the point of that type.
        anchor_ = {static_cast<float>(anchorX->toDouble()),
                   static_cast<float>(definition.getLeaf("anchorpoint_y")->toDouble())};
    } else if (const ConfigLeaf* anchor = attribute(definition, "anchorpoint")) {
        const int type = indexOfWord(anchor->narrowValue(), kPointWords);
        if (type >= 0) {
            setAnchor(type);
        }
    }
    if (const ConfigLeaf* tooltip = attribute(definition, "tooltip")) {
        Sprite::setTooltip(PropertyStore::getText(tooltip->narrowValue()));
    }
    if (definition.getLeaf("initanimation")->toBool()) {
        // -1 keeps the frame count read above. The strip setup replaces the frame offsets read
        // above and goes back to frame 0.
        setupFrameStrip(-1);
    }
    smooth_ = definition.getLeaf("smoothrotatescale")->toBool();
}

void Sprite::setX(int x) {
    GameNode::setX(x);
    // Both axes are reset although only x moved, so a stretch in either direction is dropped: a
    // sprite 100 wide shown at 200 is shown at 100 again after a move.
    if (display_) {
        setDisplayWidth(width_);
        setDisplayHeight(height_);
    }
}

void Sprite::setY(int y) {
    GameNode::setY(y);
    if (display_) {
        setDisplayWidth(width_);
        setDisplayHeight(height_);
    }
}

void Sprite::setRemoved(bool removed) {
    if (removed != isRemoved()) {
        GameNode::setRemoved(removed);
        dirty_ = true;
    }
}

void Sprite::setVisible(bool visible) {
    if (visible != isVisible()) {
        GameNode::setVisible(visible);
        dirty_ = true;
    }
}

void Sprite::draw(Painter& painter) {
    if (!image_) {
        // With nothing to draw the flag is still cleared, or the sprite would stay marked as
        // changed.
        dirty_ = false;
        return;
    }
    // The painter's alpha and clip are put back at the end, so the sprite's settings do not leak
    // into whatever is drawn next.
    const int savedAlpha = painter.getAlpha();
    painter.setAlpha(alpha_);
    const int x = getX() - roundToInt(anchor_.x);
    const int y = getY() - roundToInt(anchor_.y);

    const Rect savedClip = painter.getClip();
    if (clip_) {
        painter.setClip(*clip_);
    }

    // The exact comparisons hold for the defaults 0 and 1. Only this branch uses the display and
    // frame rectangles, and the display rectangle wins over plain placement; a turned or scaled
    // sprite is passed to the painter without either.
    if (rotation_ == 0.0f && scale_ == 1.0f) {
        if (display_) {
            // Without a frame the source is the sprite's own size, which differs from the image's
            // if the size was set by hand.
            const Rect source = frame_ ? *frame_ : Rect{0, 0, width_, height_};
            painter.blitScaled(image_.get(), source.x, source.y, source.w, source.h, display_->x,
                               display_->y, display_->w, display_->h);
        } else if (frame_) {
            painter.blitRect(image_.get(), x, y, *frame_);
        } else {
            painter.blit(image_.get(), x, y);
        }
    } else {
        // The painter takes the pivot's y before its x; the sprite hands it x first, so the
        // image turns about its pixel (pivot y, pivot x). Users that want another point set
        // the pivot point accordingly.
        const int pivotFirst = roundToInt(pivot_.x);
        const int pivotSecond = roundToInt(pivot_.y);
        if (smooth_) {
            painter.blitRotatedSmooth(image_.get(), rotation_, scale_, x, y, pivotFirst,
                                      pivotSecond);
        } else {
            painter.blitRotated(image_.get(), rotation_, scale_, x, y, pivotFirst, pivotSecond);
        }
    }

    painter.setAlpha(savedAlpha);
    if (clip_) {
        painter.setClip(savedClip);
    }
    dirty_ = false;
}

void Sprite::setWidth(int width) {
    width_ = width;
    // The points are renewed before the display rectangle, which is placed by the anchor. Centred
    // and widened from 80 to 100, the anchor moves from 40 to 50 and the rectangle then starts 50
    // left of the position.
    updatePoints();
    if (display_) {
        setDisplayWidth(width);
    }
}

void Sprite::setHeight(int height) {
    height_ = height;
    updatePoints();
    if (display_) {
        setDisplayHeight(height);
    }
}

void Sprite::setSize(int width, int height) {
    setWidth(width);
    setHeight(height);
}

void Sprite::setTooltip(const std::u16string& text) {
    if (text.empty()) {
        tooltip_.reset();
    } else {
        tooltip_ = text;
    }
}

bool Sprite::hitTest(int x, int y) const {
    int left = 0;
    int top = 0;
    // Positions are summed up to the root, but only this sprite's own anchor is taken off; those
    // of its ancestors play no part. The right and bottom edges are outside: left 10 and width 5
    // cover 10 to 14.
    for (const GameNode* node = this; node; node = node->getParent()) {
        left += node->getX();
        top += node->getY();
    }
    left -= roundToInt(anchor_.x);
    top -= roundToInt(anchor_.y);
    return x >= left && x < left + width_ && y >= top && y < top + height_;
}

bool Sprite::hitTestBox(int x, int y) const {
    const int left = getAbsoluteX();
    const int top = getAbsoluteY();
    return x >= left && x < left + width_ && y >= top && y < top + height_;
}

void Sprite::setImage(PixelBuffer* image) {
    // Returning here also keeps a size set by hand; fitToImage is the way to get the image's size
    // back.
    if (image == image_.get()) {
        return;
    }
    image_ = image;
    if (image) {
        setWidth(image->getWidth());
        setHeight(image->getHeight());
    } else {
        setWidth(0);
        setHeight(0);
    }
    // Needed because setWidth and setHeight do not mark the sprite themselves.
    dirty_ = true;
}

void Sprite::setAlpha(int alpha) {
    if (alpha != alpha_) {
        alpha_ = alpha;
        dirty_ = true;
    }
}

void Sprite::setColor(int colour) {
    if (colour != colour_) {
        colour_ = colour;
        dirty_ = true;
    }
}

int Sprite::setDisplayWidth(int width) {
    if (!display_) {
        display_ = Rect{getX(), getY(), width_, height_};
    }
    // Scaled about the anchor point. A sprite of no width has nothing to scale: it keeps the
    // anchor's offset rather than dividing by zero.
    const float offset = width_ != 0
                             ? anchor_.x * static_cast<float>(width) / static_cast<float>(width_)
                             : anchor_.x;
    // With the anchor at 40 of width 80, stretching to 160 gives an offset of 80. At x 100 the
    // rectangle starts at 20, and the anchor point still falls on 100.
    display_->x = roundToInt(static_cast<float>(getX()) - offset);
    display_->w = width;
    dirty_ = true;
    return width;
}

int Sprite::setDisplayHeight(int height) {
    if (!display_) {
        display_ = Rect{getX(), getY(), width_, height_};
    }
    const float offset = height_ != 0
                             ? anchor_.y * static_cast<float>(height) / static_cast<float>(height_)
                             : anchor_.y;
    display_->y = roundToInt(static_cast<float>(getY()) - offset);
    display_->h = height;
    dirty_ = true;
    return height;
}

int Sprite::nextFrame() {
    int next = reverse_ ? currentFrame_ - 1 : currentFrame_ + 1;
    if (next >= frameCount_) {
        if (wrapStyle_ == kWrapSwitch) {
            reverse_ = !reverse_;
            // The step past the end is undone and one step back is taken: with 4 frames, 3 goes to
            // 4, then to 2, so the end frame is not shown twice. At the start, -1 becomes 1 in the
            // same way.
            next -= 2;
        } else if (wrapStyle_ == kWrapLoop) {
            next = 0;
        }
    } else if (next < 0) {
        if (wrapStyle_ == kWrapSwitch) {
            reverse_ = !reverse_;
            next += 2;
        } else if (wrapStyle_ == kWrapLoop) {
            next = frameCount_ - 1;
        }
    }
    // "once" falls back to the first frame at either end, and so does a strip too short to
    // turn round in.
    if (next < 0 || next >= frameCount_) {
        next = 0;
    }
    // The test of the frame rectangle lets the current frame be shown the first time, when no
    // rectangle exists yet.
    if (next == currentFrame_ && frame_) {
        return next;
    }
    // Without a section the index is returned but not stored, so the current frame stays as it
    // was.
    if (section_) {
        showFrame(next);
    }
    return next;
}

// The section and frame rectangles are left alone, so on a strip the sprite becomes as high as the
// whole image while a single frame stays selected.
void Sprite::fitToImage() {
    setWidth(image_ ? image_->getWidth() : 0);
    setHeight(image_ ? image_->getHeight() : 0);
}

// The index is not checked against the frame count, so keeping it in range is up to the caller.
// The pointer leads to the sprite's own rectangle, whose values change with the next frame shown.
const Rect* Sprite::setFrame(int index) {
    if (index == currentFrame_ && frame_) {
        return &*frame_;
    }
    if (!section_) {
        return nullptr;
    }
    showFrame(index);
    return &*frame_;
}

// Needs a section rectangle: callers either test for one or have just set it.
void Sprite::showFrame(int index) {
    currentFrame_ = index;
    setFrameRect(section_->x + index * frameOffsetX_, section_->y + index * frameOffsetY_,
                 section_->w, section_->h);
}

// The height must still be that of the whole strip on entry. An image of 64 x 256 with 4 frames
// makes the sprite 64 high, the section (0, 0, 64, 64) and the offset (0, 64), so frame 2 starts
// at y 128. The height is divided first because the section and the offset are both taken from the
// new value.
void Sprite::setupFrameStrip(int count) {
    if (count >= 0) {
        frameCount_ = count;
    }
    // A strip of no frames (or fewer) is taken as one frame rather than divided by.
    setHeight(height_ / (frameCount_ > 0 ? frameCount_ : 1));
    setSectionRect(0, 0, width_, height_);
    frameOffsetX_ = 0;
    frameOffsetY_ = height_;
    // Shown afresh even when frame 0 was current: an earlier strip's rectangle may be stale.
    showFrame(0);
}

void Sprite::setFrameOffset(int x, int y) {
    frameOffsetX_ = x;
    frameOffsetY_ = y;
}

void Sprite::setRect(std::optional<Rect>& rect, const Rect& value) {
    // Setting equal values again leaves the flag alone, so repeating a frame or clip causes no
    // redraw.
    if (!rect || *rect != value) {
        rect = value;
        dirty_ = true;
    }
}

void Sprite::setFrameRect(int x, int y, int w, int h) {
    setRect(frame_, {x, y, w, h});
}

void Sprite::setSectionRect(int x, int y, int w, int h) {
    setRect(section_, {x, y, w, h});
}

void Sprite::setClipRect(int x, int y, int w, int h) {
    setRect(clip_, {x, y, w, h});
}

PointF Sprite::pointOfType(int type) const {
    // A type outside the nine gives a default point instead of one computed outside the box.
    if (type < kTopLeft || type > kBottomRight) {
        return {};
    }
    // Types run left to right (0, half, all of the width), then top to bottom.
    const float column = static_cast<float>(type % 3) / 2.0f;
    // Type 5 is column 2 and row 1, so factors 1 and 0.5: on a 100 x 40 sprite that is the point
    // (100, 20).
    const float row = static_cast<float>(type / 3) / 2.0f;
    return {static_cast<float>(width_) * column, static_cast<float>(height_) * row};
}

void Sprite::updatePoints() {
    anchor_ = pointOfType(anchorType_);
    pivot_ = pointOfType(pivotType_);
}

void Sprite::setAnchor(int type) {
    // Naming the type already set does nothing, so a point given through setAnchorPoint survives
    // it. A display rectangle is not moved here; it picks up the new anchor when it is next sized.
    if (type != anchorType_) {
        anchorType_ = type;
        anchor_ = pointOfType(type);
        dirty_ = true;
    }
}

void Sprite::setPivot(int type) {
    if (type != pivotType_) {
        pivotType_ = type;
        pivot_ = pointOfType(type);
        dirty_ = true;
    }
}
