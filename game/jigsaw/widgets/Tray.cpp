/*
 * Moves a corner drawer between its home and open positions and keeps piece groups as its
 * children. Pointer moves arm or disarm one countdown, update runs it down, and its end calls
 * expand or shrink according to the current state. The area tests measure from the drawer's
 * current absolute position, so they follow it while it slides. Each sign and direction depends on
 * the corner, through opensLeft and opensDown.
 */
#include "game/jigsaw/widgets/Tray.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "framework/widgets/panels/Dialog.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/screens/DisplaySize.h"
#include "platform/Random.h"

#include <algorithm>
#include <vector>

JIGSAW_DEFINE_CLASS_INFO(Tray, Sprite)

namespace {

// What each corner's drawer looks like: the corner of its image that its position names (the
// one pointing to the screen's centre) and where its icon lies from there.
struct CornerLook {
    int anchor;
    int iconX;
    int iconY;
};
// Indexed by Corner, so the order must match that enum.
constexpr CornerLook kCornerLooks[4] = {
    {Sprite::kTopLeft, 14, 16},      // bottom-right
    {Sprite::kBottomLeft, 16, -14},  // top-right
    {Sprite::kTopRight, -16, 14},    // bottom-left
    {Sprite::kBottomRight, -14, -16} // top-left
};

int cornerOf(int corner) {
    // Keeps the index inside kCornerLooks: 7 becomes 3, -1 becomes 0.
    return std::clamp(corner, 0, 3);
}

bool opensLeft(int corner) {
    return corner == Tray::kBottomRight || corner == Tray::kTopRight;
}

bool opensDown(int corner) {
    return corner == Tray::kTopRight || corner == Tray::kTopLeft;
}

// rand() % span for a span that may have shrunk to nothing.
int randomBelow(int span) {
    return platform::rand() % std::max(span, 1);
}

} // namespace

Tray::Tray(PixelBuffer* image, PixelBuffer* iconImage, int homeX, int homeY, int handleWidth,
           int handleHeight, int corner, int autoDelayMs)
    : Sprite(0, 0, image)
    , homeX_(homeX)
    , homeY_(homeY)
    , handleWidth_(handleWidth)
    , handleHeight_(handleHeight)
    , corner_(cornerOf(corner))
    , autoDelay_(autoDelayMs) {
    setPivot(kCenter);
    openWidth_ = getWidth() - kImageBorder;
    openHeight_ = getHeight() - kImageBorder;
    const CornerLook& look = kCornerLooks[corner_];
    setAnchor(look.anchor);
    icon_ = new Sprite(look.iconX, look.iconY, iconImage);
    icon_->setAnchor(look.anchor);
    setX(homeX);
    setY(homeY);
    addChild(icon_.get());
}

Tray::~Tray() {
    Dialog::removeListenerFromEveryDialog(this);
}

int Tray::openX() const {
    // With home x 780, handle 60 and open width 400, a bottom-right drawer opens at 440 and a
    // top-right one at 441. A left drawer at home x 20 opens at 360.
    return opensLeft(corner_) ? homeX_ + handleWidth_ - openWidth_ + (corner_ == kTopRight ? 1 : 0)
                              : homeX_ + openWidth_ - handleWidth_;
}

int Tray::openY() const {
    return opensDown(corner_) ? homeY_ + openHeight_ - handleHeight_
                              : homeY_ + handleHeight_ - openHeight_;
}

void Tray::update(int elapsedMs) {
    Sprite::update(elapsedMs);
    // A parked timer is armed but holds kNever, so it must be left out of the countdown here.
    if (!active_ || !timerArmed_ || autoTimer_ == kNever) {
        return;
    }
    autoTimer_ -= elapsedMs;
    if (autoTimer_ > 0) {
        return;
    }
    // The timer's one run is spent whether or not a lock keeps the drawer as it is; the
    // pointer arms it again.
    disarm();
    if (expanded_) {
        shrink();
    } else {
        expand();
    }
}

void Tray::expand() {
    if (locked_) {
        return;
    }
    clearActions();
    auto* slide = new MoveAction(homeX_, homeY_, openX(), openY(), kSlideMs, false);
    // Blocking, so the callback queued next runs once the drawer has arrived; strays are judged by
    // its position and would be misjudged halfway.
    slide->setBlocking(true);
    runAction(slide);
    runAction(new CallbackAction(this, &Tray::ejectStraysOf));
    // Set as the slide starts, so from here on the pointer is tested against the open area instead
    // of the handle.
    expanded_ = true;
    disarm();
    hovered_ = false;
    playWidgetSound(kExpandSound, kSoundSection);
}

void Tray::shrink() {
    if (locked_) {
        return;
    }
    // Also drops a stray check still waiting behind an unfinished slide out.
    clearActions();
    // Starts from the current position, so closing halfway through opening does not jump.
    runAction(new MoveAction(getX(), getY(), homeX_, homeY_, kSlideMs, false));
    if (expanded_) {
        playWidgetSound(kShrinkSound, kSoundSection);
    }
    expanded_ = false;
    disarm();
}

bool Tray::contains(int x, int y) const {
    if (!expanded_) {
        return false;
    }
    const int ax = getAbsoluteX();
    const int ay = getAbsoluteY();
    // The open area runs from the drawer's position outwards to its screen corner, edges included.
    const bool insideX = opensLeft(corner_) ? ax <= x && x <= displayWidth() : x <= ax;
    const bool insideY = opensDown(corner_) ? y <= ay : ay <= y && y <= displayHeight();
    return insideX && insideY;
}

bool Tray::inHandleZone(int x, int y) const {
    const int ax = getAbsoluteX();
    const int ay = getAbsoluteY();
    const bool insideX = opensLeft(corner_) ? x >= ax : x <= ax;
    // The handle of a top drawer is as high as it is wide.
    const bool insideY = opensDown(corner_) ? ay - handleWidth_ <= y && y <= ay : y >= ay;
    return insideX && insideY;
}

bool Tray::handleClicked(int x, int y) {
    if (!active_ || expanded_ || !inHandleZone(x, y)) {
        return false;
    }
    expand();
    return true;
}

bool Tray::putInAtPoint(PieceGroup* group) {
    if (!group) {
        return false;
    }
    const int w = group->width();
    const int h = group->height();
    if (w >= openWidth_ || h >= openHeight_) {
        return false;
    }
    int dx = group->getAbsoluteX() - getAbsoluteX();
    int dy = group->getAbsoluteY() - getAbsoluteY();
    // Positions are relative to the drawer's corner. In a right-hand drawer a dx of 20 becomes 55;
    // in a left-hand one a group 100 wide at -120 moves to -155, so its right edge keeps the
    // margin of 55.
    dx = opensLeft(corner_) ? std::max(dx, marginX_) : std::min(dx, -w - marginX_);
    dy = opensDown(corner_) ? std::min(dy, -h - marginY_) : std::max(dy, marginY_);
    group->setX(dx);
    group->setY(dy);
    addChild(group);
    group->setInTray(true);
    return true;
}

bool Tray::putInAtRandom(PieceGroup* group) {
    if (!group) {
        return false;
    }
    const int w = group->width();
    const int h = group->height();
    if (w + marginX_ >= openWidth_ || h + marginY_ >= openHeight_) {
        return false;
    }
    // With an open width of 400 and a group 100 wide, rx is 0 to 244. That gives x from 55 to 299
    // in a right-hand drawer and -400 to -156 in a left-hand one, so the margin holds on both
    // sides.
    const int rx = randomBelow(openWidth_ - w - marginX_);
    const int ry = randomBelow(openHeight_ - h - marginY_);
    group->setX(opensLeft(corner_) ? rx + marginX_ : rx - openWidth_);
    group->setY(opensDown(corner_) ? ry - openHeight_ : ry + marginY_);
    addChild(group);
    group->setInTray(true);
    return true;
}

void Tray::takeOut(PieceGroup* group) {
    if (!group) {
        return;
    }
    // Must run while the group is still the drawer's child, since its absolute position is counted
    // through its parent.
    const int x = group->getAbsoluteX() - tableOriginX_;
    const int y = group->getAbsoluteY() - tableOriginY_;
    group->setX(x);
    group->setY(y);
    group->setInTray(false);
}

void Tray::resetHover() {
    hovered_ = false;
    // Armed with kNever: mouseMove does not arm a timer that is already armed, so resting on the
    // handle starts nothing. Leaving the handle disarms it, and the next visit starts a real
    // countdown.
    timerArmed_ = true;
    autoTimer_ = kNever;
}

void Tray::ejectStrays() {
    GameNode* table = getParent();
    if (corner_ == kTopLeft || !table) {
        return;
    }
    // Taken first: moving a group changes the list of children being walked.
    std::vector<PieceGroup*> strays;
    for (GameNode* child = getFirstChild(); child; child = child->getNextSibling()) {
        // Only the group's position is tested, not its whole extent.
        if (child != icon_.get() && isKindOf<PieceGroup>(child) &&
            !contains(child->getAbsoluteX(), child->getAbsoluteY())) {
            strays.push_back(static_cast<PieceGroup*>(child));
        }
    }
    for (PieceGroup* group : strays) {
        // Holds the group while it changes parents.
        Holder<PieceGroup> keep(group);
        takeOut(group);
        // Goes to the table first, so a group that putInAtRandom refuses already has a place
        // there.
        table->addChild(group);
        putInAtRandom(group);
    }
}

void Tray::ejectStraysOf(void* tray, GameNode* /*target*/) {
    static_cast<Tray*>(tray)->ejectStrays();
}

void Tray::setPaused(bool paused) {
    paused_ = paused;
    // Resuming also clears a lock that setLocked had put on.
    locked_ = paused;
}

bool Tray::leftDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    if (paused_ || !expanded_ || !icon_->hitTest(x, y)) {
        return false;
    }
    // shrink refuses while locked, so the lock is lifted first; a click on the icon closes even a
    // locked drawer.
    locked_ = false;
    shrink();
    return true;
}

bool Tray::onScreenBorder(int x, int y) const {
    return x == 0 || y == 0 || x == displayWidth() || y == displayHeight();
}

void Tray::mouseMove(int x, int y, int /*keys*/) {
    // A pointer on the screen's outermost line changes nothing: a running countdown goes on and a
    // stopped one stays stopped.
    if (paused_ || !active_ || onScreenBorder(x, y)) {
        return;
    }
    if (!expanded_) {
        if (inHandleZone(x, y)) {
            hovered_ = true;
            // Armed once per visit; arming on every move would restart the delay and a moving
            // pointer would never open the drawer.
            if (!timerArmed_) {
                arm();
            }
        } else {
            hovered_ = false;
            disarm();
        }
        return;
    }
    if (!contains(x, y)) {
        if (!timerArmed_) {
            arm();
        }
    } else {
        disarm();
    }
}

void Tray::arm() {
    timerArmed_ = true;
    autoTimer_ = autoDelay_;
}

void Tray::disarm() {
    timerArmed_ = false;
    autoTimer_ = kNever;
}

bool Tray::holdsGroups() const {
    // The icon is a child too, so a count of 1 means an empty drawer.
    return childCount() > 1;
}
