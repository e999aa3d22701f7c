#pragma once

#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/jigsaw/pieces/Piece.h"

#include <vector>

// What the player moves: one or more joined pieces that are lifted, dragged, turned and put
// down together, with one drop shadow. The cutter makes one group per piece; joining two
// groups that fit merges them into one.
//
// The group's children are a shadow layer node, which holds the shadow sprite while the group
// is lifted so that the shadow is drawn behind everything else, and then its pieces. Lifting
// slides the shadow out to (6, 6); putting the group down slides it back and takes it away.
// The group turns in quarter turns clockwise about any point on the screen, at once or
// animated.
class PieceGroup : public GameNode {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The drop shadow's own alpha.
    static constexpr int kShadowAlpha = 35;
    // How far the shadow of a lifted group lies from it.
    static constexpr int kShadowOffset = 6;
    static constexpr int kLiftMs = 80;
    static constexpr int kPutDownMs = 100;
    static constexpr int kQuarterTurnMs = 110;

    // A group at (x, y) holding one piece, which becomes its child.
    PieceGroup(int x, int y, Piece* firstPiece);
    ~PieceGroup() override;

    // Shows the shadow and slides it out.
    void lift();
    // Slides the shadow back and takes it away when it arrives, or at once.
    void putDown(bool immediate);
    bool isLifted() const { return lifted_; }

    // Whether the group lies on its final place. Saying it does plays the fit sound, every time.
    void setPlaced(bool placed);
    bool isPlaced() const { return placed_; }

    bool isInTray() const { return inTray_; }
    void setInTray(bool inTray) { inTray_ = inTray; }

    // A quarter turn clockwise about the screen point (pivotX, pivotY), animated or at once. A
    // placed group stays as it is when skipIfPlaced is set. While an animated turn still runs
    // the group refuses another.
    void rotate(int pivotX, int pivotY, bool skipIfPlaced, bool animate);
    // Whether a turn was asked for and some piece is still animating it.
    bool isTurning();
    // Quarter turns clockwise, 0 to 3; every piece of the group is turned as far.
    int getRotation() const { return rotation_; }

    // Whether the screen point touches a visible pixel of any piece.
    bool hitTest(int x, int y);
    // Whether every piece's cell lies inside the rectangle.
    bool allInside(int x, int y, int w, int h) const;

    // Tints every piece, unless the group is placed; unhighlight takes the tint off again.
    void highlight();
    void unhighlight();
    bool isHighlighted() const { return highlighted_; }

    // The size of the group's image as shown on the screen, at its current turn.
    int width() const;
    int height() const;
    // Where the group's image starts relative to the group's position: nonzero only while a
    // turn is being worked out.
    int offsetX() const;
    int offsetY() const;
    // The screen position of the shadow layer: the top-left corner of the group's image.
    int layerAbsoluteX() const;
    int layerAbsoluteY() const;

    // Takes every piece of `other` into this group, each keeping its place on the screen, and
    // makes one shadow of both. `other` is flagged for removal from the tree, which gives back
    // the tree's reference to it at the end of the frame; whoever keeps it in a list drops it
    // from there. The merge itself releases nothing. Both groups must lie in the same parent
    // and be turned as far.
    void merge(PieceGroup* other);

    // Sorted by piece number.
    const std::vector<Holder<Piece>>& getPieces() const { return pieces_; }
    Piece* getFirstPiece() const { return pieces_.empty() ? nullptr : pieces_.front().get(); }
    int getMemberCount() const { return memberCount_; }
    // Where the pieces start in the parent's coordinates and the unturned size of the image.
    const Rect& getBox() const { return box_; }
    GameNode* getShadowLayer() const { return shadowLayer_; }
    Sprite* getShadow() const { return shadow_.get(); }

private:
    void turnStep(int pivotX, int pivotY, bool animate);
    void turnShadow(int pivotX, int pivotY);
    // The end of one piece's animated quarter turn.
    static void endQuarterTurn(void* userData, GameNode* target);
    // The shadow's box in the parent's coordinates.
    Rect shadowBox() const;
    // The image's size shown at `quarterTurns`.
    int widthAt(int quarterTurns) const;
    int heightAt(int quarterTurns) const;

    GameNode* shadowLayer_ = nullptr;
    bool highlighted_ = false;
    bool lifted_ = false;
    bool placed_ = false;
    bool turning_ = false;
    bool inTray_ = false;
    int rotation_ = 0;
    Rect box_;
    int memberCount_ = 1;
    std::vector<Holder<Piece>> pieces_;
    Holder<Sprite> shadow_;
};
