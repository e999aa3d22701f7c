#pragma once

#include "framework/core/nodes/AnimatedNode.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <optional>
#include <string>

class ConfigNode;
class Painter;

// The drawable node: an image placed by an anchor point relative to the node's position, with
// an alpha, a colour for subclasses that draw text or boxes, an optional vertical strip of
// animation frames, a pivot for turning and scaling, optional clip and display rectangles and
// a tooltip text. Every widget derives from it.
//
// The dirty flag tells a buffered owner that the sprite looks different: every change of what
// it shows sets it, and drawing clears it.
class Sprite : public AnimatedNode {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Anchor and pivot points name a point of the sprite's box by one numbering.
    enum PointType : int {
        kTopLeft = 0,
        kTop = 1,
        kTopRight = 2,
        kLeft = 3,
        kCenter = 4,
        kRight = 5,
        kBottomLeft = 6,
        kBottom = 7,
        kBottomRight = 8,
    };

    Sprite();
    // Reads the node's attributes, then the sprite's: "image" with "section", "width",
    // "height", "alpha", "color", "frameoffset_x", "frameoffset_y", "framecount",
    // "currentframe", "reverseframes", "framewrapstyle", "anchorpoint_x"/"anchorpoint_y" or
    // "anchorpoint", "tooltip", "initanimation" and "smoothrotatescale", in that order. The
    // image is the picture resource of that name and section if it is loaded by then.
    explicit Sprite(ConfigNode& definition);
    // At (x, y), sized to the image.
    Sprite(int x, int y, PixelBuffer* image);
    // At (x, y) with a size and no image.
    Sprite(int x, int y, int width, int height);
    ~Sprite() override;

    // Moving the sprite resets a display rectangle to the sprite's own size at the new place.
    void setX(int x) override;
    void setY(int y) override;
    void setRemoved(bool removed) override;
    void setVisible(bool visible) override;

    // Draws the image (or the current frame of it) at the node's position less the anchor
    // point, at the sprite's alpha; stretched into the display rectangle when there is one,
    // or, when turned or scaled, whole about the pivot. Clears the dirty flag.
    virtual void draw(Painter& painter);
    // Both recompute the anchor and pivot points from their types and keep a display
    // rectangle at the new size; neither marks the sprite dirty.
    virtual void setWidth(int width);
    virtual void setHeight(int height);
    virtual void setSize(int width, int height);
    // An empty text removes the tooltip.
    virtual void setTooltip(const std::u16string& text);
    // Whether the screen point lies inside the box the sprite covers: its absolute position
    // less the anchor point, its own width and height.
    virtual bool hitTest(int x, int y) const;
    // The same box at the sprite's absolute position, without the anchor offset: the box in
    // which sliders and text fields take the pointer.
    bool hitTestBox(int x, int y) const;
    // Takes a reference to the image and sizes the sprite to it (to 0 x 0 for null). Handing
    // the image already held changes nothing.
    virtual void setImage(PixelBuffer* image);
    void setAlpha(int alpha) override;
    // 0xRRGGBB.
    virtual void setColor(int colour);

    int getWidth() const override { return width_; }
    int getHeight() const override { return height_; }
    int getDisplayWidth() const override { return display_ ? display_->w : width_; }
    int getDisplayHeight() const override { return display_ ? display_->h : height_; }
    // Stretch the sprite about its anchor point, creating the display rectangle on first use.
    int setDisplayWidth(int width) override;
    int setDisplayHeight(int height) override;
    void clearDisplayRect() override { display_.reset(); }
    void setRotation(float rotation) override { rotation_ = rotation; }
    void setScale(float scale) override { scale_ = scale; }
    void markChanged() override { dirty_ = true; }
    // Steps the frame strip by its direction and wrap style and shows the new frame.
    int nextFrame() override;
    int getCurrentFrame() const override { return currentFrame_; }
    int getFrameCount() const override { return frameCount_; }
    bool isReverse() const override { return reverse_; }
    WrapStyle getWrapStyle() const override { return wrapStyle_; }

    PixelBuffer* getImage() const { return image_.get(); }
    int getAlpha() const { return alpha_; }
    int getColor() const { return colour_; }
    bool isDirty() const { return dirty_; }
    float getRotation() const { return rotation_; }
    float getScale() const { return scale_; }

    // Sizes the sprite to its image, or to 0 x 0 without one.
    void fitToImage();

    // Shows frame `index` of the strip: the section rectangle moved `index` frame offsets.
    // Without a section rectangle nothing changes and null comes back.
    const Rect* setFrame(int index);
    // Makes the image a vertical strip of `count` frames (a negative count keeps the frame
    // count): the sprite becomes one frame high and shows frame 0.
    void setupFrameStrip(int count);
    void setFrameCount(int count) { frameCount_ = count; }
    void setFrameOffset(int x, int y);
    void setReverse(bool reverse) { reverse_ = reverse; }
    void setWrapStyle(WrapStyle style) { wrapStyle_ = style; }

    // Each rectangle is made on first use; setting one to new values marks the sprite dirty.
    // The frame rectangle is the part of the image shown now, the section rectangle the part
    // holding frame 0, the clip rectangle limits drawing (target coordinates).
    void setFrameRect(int x, int y, int w, int h);
    void setSectionRect(int x, int y, int w, int h);
    void setClipRect(int x, int y, int w, int h);
    const std::optional<Rect>& getFrameRect() const { return frame_; }
    const std::optional<Rect>& getSectionRect() const { return section_; }
    const std::optional<Rect>& getClipRect() const { return clip_; }
    const std::optional<Rect>& getDisplayRect() const { return display_; }

    // The anchor point is subtracted from the position to place the image; the pivot point is
    // what turning and scaling keep in place. Both follow their type on every size change.
    void setAnchor(int type);
    void setPivot(int type);
    int getAnchorType() const { return anchorType_; }
    int getPivotType() const { return pivotType_; }
    const PointF& getAnchorPoint() const { return anchor_; }
    const PointF& getPivotPoint() const { return pivot_; }
    // Points set directly last only until the next size change.
    void setAnchorPoint(float x, float y) { anchor_ = {x, y}; }
    // The image is turned about its pixel (y, x) of the point given: to turn about the image
    // point (px, py), set (py, px).
    void setPivotPoint(float x, float y) { pivot_ = {x, y}; }

    // Bilinear sampling when turned or scaled.
    void setSmoothRotateScale(bool smooth) { smooth_ = smooth; }
    bool isSmoothRotateScale() const { return smooth_; }

    // The tooltip text, or null when the sprite has none.
    const std::u16string* getTooltip() const { return tooltip_ ? &*tooltip_ : nullptr; }

protected:
    // For subclasses that draw something other than the image: drawing clears the flag.
    void clearDirty() { dirty_ = false; }

private:
    void readDefinition(ConfigNode& definition);
    PointF pointOfType(int type) const;
    void updatePoints();
    void setRect(std::optional<Rect>& rect, const Rect& value);
    void showFrame(int index);

    int width_ = 0;
    int height_ = 0;
    Holder<PixelBuffer> image_;
    int alpha_ = 255;
    int colour_ = 0;
    bool dirty_ = true;
    std::optional<Rect> section_;
    std::optional<Rect> frame_;
    std::optional<Rect> clip_;
    std::optional<Rect> display_;
    float rotation_ = 0.0f;
    float scale_ = 1.0f;
    int frameCount_ = 1;
    int currentFrame_ = 0;
    int frameOffsetX_ = 0;
    int frameOffsetY_ = 0;
    bool reverse_ = false;
    WrapStyle wrapStyle_ = kWrapLoop;
    bool smooth_ = false;
    int anchorType_ = kTopLeft;
    PointF anchor_;
    int pivotType_ = kCenter;
    PointF pivot_;
    std::optional<std::u16string> tooltip_;
};
