#pragma once

#include "framework/core/input/InputListener.h"
#include "framework/core/objects/Holder.h"
#include "framework/widgets/sprites/Sprite.h"

class PieceGroup;
class PixelBuffer;

// A pop-out drawer in one corner of the classic table. Shrunk, only a handle of its image shows
// in the corner; when the pointer rests on the handle (or the screen passes on a click on it)
// it slides out and shows an open area in which the player keeps groups of pieces, and when
// the pointer stays away from the open area it slides back in. Groups put into the drawer
// become its children and move with it; its icon is always its first child.
//
// The drawer's position is the corner of its image that points to the screen's centre, in the
// table layer's coordinates; groups inside it lie at positions relative to that corner, on the
// side of it where the open area is.
//
// The automatic timer: resting on the handle of the shrunk drawer arms it, leaving the handle
// disarms it; leaving the open area of the expanded drawer arms it, coming back disarms it. A
// drawer that has just taken a group dropped on its handle parks the timer (armed, but never
// running out) so that it does not open until the pointer has left its corner and come back.
// A locked drawer keeps its state whatever the pointer and the timer do; a paused one is locked
// and does not hear the pointer at all, so not even its icon closes it.
class Tray : public Sprite, public InputListener {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Which corner the drawer sits in.
    enum Corner : int { kBottomRight = 0, kTopRight = 1, kBottomLeft = 2, kTopLeft = 3 };

    // How far a group keeps from the drawer's position, on both axes.
    static constexpr int kMargin = 55;
    static constexpr int kSlideMs = 200;
    // The open area is the image less this on each axis.
    static constexpr int kImageBorder = 50;
    // A disarmed or parked timer.
    static constexpr int kNever = 0x7FFFFFFF;

    static constexpr const char* kSoundSection = "defaultSection";
    static constexpr const char* kExpandSound = "SOUNDFX_TRAY_EXPAND";
    static constexpr const char* kShrinkSound = "SOUNDFX_TRAY_SHRINK";

    // A shrunk drawer at (homeX, homeY) of kind `corner` showing `image`, with `iconImage` as
    // its icon, a handle of handleWidth x handleHeight, opening and closing on its own after
    // `autoDelayMs` of the pointer resting on the handle or staying away.
    Tray(PixelBuffer* image, PixelBuffer* iconImage, int homeX, int homeY, int handleWidth,
         int handleHeight, int corner, int autoDelayMs);
    // Leaves every input group it is in.
    ~Tray() override;

    // Runs the automatic timer while the drawer is active.
    void update(int elapsedMs) override;

    // Slides out to the open position (and then takes back into the open area any group that
    // lies outside it), or slides home. Neither does anything while the drawer is locked.
    void expand();
    void shrink();

    // Whether the screen point lies in the open area; never while shrunk.
    bool contains(int x, int y) const;
    // Expands the active, shrunk drawer when the screen point lies on its handle.
    bool handleClicked(int x, int y);

    // Takes in a group dropped inside the open area where it lies, moved away from the
    // drawer's corner by at least the margin. A group as wide or as high as the open area is
    // refused and stays where it is.
    bool putInAtPoint(PieceGroup* group);
    // Takes in a group at a random place of the open area; one that would not fit with the
    // margin is refused and stays where it is.
    bool putInAtRandom(PieceGroup* group);
    // Readies a group for the table: its position becomes its place on the table layer, and it
    // is no longer in a drawer. The caller moves it to the table layer.
    void takeOut(PieceGroup* group);
    // After a group was dropped on the handle: the drawer is no longer hovered, and its timer
    // is parked until the pointer leaves the handle.
    void resetHover();
    // Takes back into the open area, at random places, the groups that lie outside it. A
    // group too large for that stays on the table.
    void ejectStrays();

    // The icon, once the drawer is expanded, closes it.
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    void mouseMove(int x, int y, int keys) override;

    // Where the table layer lies on the screen, for taking groups out.
    void setTableOrigin(int x, int y) {
        tableOriginX_ = x;
        tableOriginY_ = y;
    }
    // The preview drawer shows a picture of its own size.
    void setOpenSize(int width, int height) {
        openWidth_ = width;
        openHeight_ = height;
    }
    void setActive(bool active) { active_ = active; }
    void setLocked(bool locked) { locked_ = locked; }
    // Pausing locks the drawer and stops it hearing the pointer; resuming unlocks it.
    void setPaused(bool paused);

    int getHomeX() const { return homeX_; }
    int getHomeY() const { return homeY_; }
    int getCorner() const { return corner_; }
    int getOpenWidth() const { return openWidth_; }
    int getOpenHeight() const { return openHeight_; }
    // The drawer's position when expanded.
    int openX() const;
    int openY() const;
    bool isExpanded() const { return expanded_; }
    bool isActive() const { return active_; }
    bool isLocked() const { return locked_; }
    bool isPaused() const { return paused_; }
    bool isHovered() const { return hovered_; }
    bool isTimerArmed() const { return timerArmed_; }
    int getAutoTimer() const { return autoTimer_; }
    Sprite* getIcon() const { return icon_.get(); }
    // Whether any group lies in the drawer.
    bool holdsGroups() const;

private:
    bool onScreenBorder(int x, int y) const;
    bool inHandleZone(int x, int y) const;
    void arm();
    void disarm();
    static void ejectStraysOf(void* tray, GameNode* target);

    int homeX_;
    int homeY_;
    int handleWidth_;
    int handleHeight_;
    int corner_;
    int tableOriginX_ = 0;
    int tableOriginY_ = 0;
    int openWidth_ = 0;
    int openHeight_ = 0;
    bool expanded_ = false;
    bool active_ = true;
    bool locked_ = false;
    int marginX_ = kMargin;
    int marginY_ = kMargin;
    int autoTimer_ = kNever;
    bool timerArmed_ = false;
    int autoDelay_;
    bool hovered_ = false;
    Holder<Sprite> icon_;
    bool paused_ = false;
};
