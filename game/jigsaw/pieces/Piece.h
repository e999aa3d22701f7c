#pragma once

#include "framework/core/objects/Color.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/widgets/sprites/Sprite.h"

// The numbers of the pieces that belong beside a piece's four sides.
struct PieceNeighbours {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    bool operator==(const PieceNeighbours&) const = default;
};

// One cut piece of the puzzle picture: a sprite showing the picture under the piece's outline,
// its edges softened and bevelled, with what play needs to know about it: its number, where it
// belongs, its grid cell inside its image, its neighbours, whether it is a border piece or a
// decoy, the picture-mask region under it and how far it is turned.
//
// The image shown is rebuilt from the base image (the piece at its current turn, unshaded) and
// two of the four bevel masks whenever the piece turns or loses its highlight; drawing blits it
// like any sprite. Pieces live inside a PieceGroup, positioned relative to it.
class Piece : public Sprite {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // cellRect: the grid cell inside the unturned image. homeX, homeY: where the image lies in
    // the picture. The masks are the light and shade bands of the unturned shape (pair 0) and
    // of the shape turned a quarter clockwise (pair 1), all made from the image's alpha. The
    // piece holds a reference to the image and to each mask.
    Piece(const Rect& cellRect, int homeX, int homeY, MemoryBuffer32* image, ByteMask* lightMask0,
          ByteMask* darkMask0, ByteMask* lightMask1, ByteMask* darkMask1);
    ~Piece() override;

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    const PieceNeighbours& getNeighbours() const { return neighbours_; }
    void setNeighbours(const PieceNeighbours& neighbours) { neighbours_ = neighbours; }
    bool isBorder() const { return border_; }
    void setBorder(bool border) { border_ = border; }
    bool isDecoy() const { return decoy_; }
    void setDecoy(bool decoy) { decoy_ = decoy; }
    Color getRegionKey() const { return regionKey_; }
    void setRegionKey(Color key) { regionKey_.value = key.value; }

    // The cell, and the cell grown by the snapping margin on every side relative to the cell's
    // corner, both in the unturned image.
    const Rect& getCellRect() const { return cellRect_; }
    const Rect& getOuterRect() const { return outerRect_; }
    int getSnapTolerance() const { return snapTolerance_; }
    int getImageWidth() const { return imageWidth_; }
    int getImageHeight() const { return imageHeight_; }
    int getHomeX() const { return homeX_; }
    int getHomeY() const { return homeY_; }

    // Quarter turns clockwise, 0 to 3. setRotation only stores the number: turning the image
    // is the group's work. The sprite's own rotation (radians, for animating a turn) is the
    // other overload.
    using Sprite::setRotation;
    void setRotation(int quarterTurns) { quarterTurns_ = quarterTurns; }
    int getQuarterTurns() const { return quarterTurns_; }

    MemoryBuffer32* getBaseImage() const { return baseImage_.get(); }
    // Replaces the base image (a reference is taken) and frames the whole of it.
    void setBaseImage(MemoryBuffer32* image);
    ByteMask* getLightMask0() const { return lightMask0_.get(); }
    ByteMask* getDarkMask0() const { return darkMask0_.get(); }
    ByteMask* getLightMask1() const { return lightMask1_.get(); }
    ByteMask* getDarkMask1() const { return darkMask1_.get(); }
    void setLightMask0(ByteMask* mask) { lightMask0_ = mask; }
    void setDarkMask0(ByteMask* mask) { darkMask0_ = mask; }
    void setLightMask1(ByteMask* mask) { lightMask1_ = mask; }
    void setDarkMask1(ByteMask* mask) { darkMask1_ = mask; }

    // The image shown becomes a copy of the base image, lit along its top-left and shaded
    // along its bottom-right edges by the mask pair of the current turn. With flipMasks, the
    // two masks of that pair are first turned half a turn: each quarter turn asks for it once,
    // which keeps the pair in use aligned with the turned shape.
    void updateImage(bool flipMasks);
    // Takes a highlight off.
    void refreshImage();
    // Tints the image shown (its red channel becomes 187); the base image is untouched.
    void highlight();

    // The cell in the coordinates of the image as turned now.
    Rect rotatedCellRect() const;
    // Whether the unturned cell, at the piece's place on the screen, lies wholly inside the
    // rectangle, edges included.
    bool cellInside(int x, int y, int w, int h) const;
    // Whether the screen point touches a visible pixel of the image shown: one whose alpha is
    // above 153. A piece without pixels to read is never hit (logged the first time).
    bool hitTestPixel(int x, int y);

    // Where the piece goes when an animated quarter turn ends.
    int getSavedX() const { return savedX_; }
    int getSavedY() const { return savedY_; }
    void setSavedPosition(int x, int y) {
        savedX_ = x;
        savedY_ = y;
    }

private:
    int id_ = 0;
    PieceNeighbours neighbours_;
    Rect cellRect_;
    Rect outerRect_;
    int snapTolerance_ = 0;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    bool border_ = false;
    bool decoy_ = false;
    Color regionKey_{0};
    int quarterTurns_ = 0;
    int homeX_ = 0;
    int homeY_ = 0;
    Holder<MemoryBuffer32> baseImage_;
    Holder<ByteMask> lightMask0_;
    Holder<ByteMask> darkMask0_;
    Holder<ByteMask> lightMask1_;
    Holder<ByteMask> darkMask1_;
    int savedX_ = 0;
    int savedY_ = 0;
    bool reportedMissingPixels_ = false;
};
