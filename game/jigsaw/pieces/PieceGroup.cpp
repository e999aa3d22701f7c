/*
 * Moves, turns and joins sets of pieces that share one shadow. Pieces are placed relative to the
 * group, and box_ holds its unturned size. For a turn, rotate advances rotation_, turnStep works
 * out the shadow layer and the pieces for the group's coming corner, and rotate then moves the
 * group there. An animated turn finishes later, piece by piece, in endQuarterTurn. merge takes
 * over another group's pieces and leaves that group empty and detached.
 */
#include "game/jigsaw/pieces/PieceGroup.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/FloatTweenAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/audio/SoundSample.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/ImageFilters.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(PieceGroup, GameNode)

namespace {

// A quarter turn clockwise on the screen, as the float the turn has always tweened to.
constexpr float kQuarterTurnClockwise = -1.5707964f;

constexpr const char* kFitSound = "SOUNDFX_PIECE_PUTDOWN_FITS";
constexpr const char* kFitSoundSection = "defaultSection";

void playFitSound() {
    ResourceManager* resources = ResourceManager::get();
    Object* sound = resources ? resources->getResource(kFitSound, kFitSoundSection) : nullptr;
    if (isKindOf<SoundSample>(sound)) {
        static_cast<SoundSample*>(sound)->play(255, 128, false);
    }
}

// A shadow that is dark where the piece is opaque: grey 255 - a at alpha a.
MemoryBuffer32* shadowImageOf(const ByteMask& alpha) {
    MemoryBuffer32* image = createBuffer32(alpha.width(), alpha.height());
    if (!image) {
        return nullptr;
    }
    for (int y = 0; y < alpha.height(); ++y) {
        const std::uint8_t* from = alpha.row(y);
        std::uint32_t* to = image->row(y);
        for (int x = 0; x < alpha.width(); ++x) {
            const std::uint32_t a = from[x];
            // At a = 64 the grey is 191, giving 0x40BFBFBF. The multiplication copies the grey
            // into red, green and blue and cannot carry, as the grey is at most 255.
            to[x] = a << 24 | (255u - a) * 0x010101u;
        }
    }
    return image;
}

MemoryBuffer32* imageOf(const Sprite& sprite) {
    PixelBuffer* image = sprite.getImage();
    return isKindOf<MemoryBuffer32>(image) ? static_cast<MemoryBuffer32*>(image) : nullptr;
}

// The alpha of `image` into `mask` at (x, y), keeping the larger byte where both have one.
void maxAlphaInto(ByteMask& mask, const MemoryBuffer32* image, int x, int y) {
    if (!image) {
        return;
    }
    Holder<ByteMask> alpha(extractChannel(*image, kChannelAlpha));
    if (!alpha) {
        return;
    }
    // The overlap, in mask columns. At x = -3 writing starts at column 0 and reading at column 3
    // (left - x).
    const int left = std::max(x, 0);
    const int right = std::min(x + alpha->width(), mask.width());
    for (int row = std::max(y, 0); row < std::min(y + alpha->height(), mask.height()); ++row) {
        // Without an overlap right - left is zero or negative, and a negative count would turn
        // into a huge std::size_t.
        if (right > left) {
            maxMask(alpha->row(row - y) + (left - x), mask.row(row) + left,
                    static_cast<std::size_t>(right - left));
        }
    }
}

// Needs the piece's new quarter turn stored first: updateImage picks the mask pair by it and flips
// that pair, so this has to run once per turn.
void turnBaseImage(Piece& piece) {
    Holder<MemoryBuffer32> turned(rotate90(piece.getBaseImage(), 1));
    if (turned) {
        piece.setBaseImage(turned.get());
    }
    piece.updateImage(true);
}

} // namespace

PieceGroup::PieceGroup(int x, int y, Piece* firstPiece) {
    setX(x);
    setY(y);
    shadowLayer_ = new GameNode();
    addChild(shadowLayer_);
    shadow_ = new Sprite();
    shadow_->setAlpha(kShadowAlpha);
    if (!firstPiece) {
        memberCount_ = 0;
        box_ = {x, y, 0, 0};
        return;
    }
    pieces_.emplace_back(firstPiece);
    addChild(firstPiece);
    const std::optional<Rect>& frame = firstPiece->getFrameRect();
    box_ = {x, y, frame ? frame->w : 0, frame ? frame->h : 0};
    if (const MemoryBuffer32* image = imageOf(*firstPiece)) {
        Holder<ByteMask> alpha(extractChannel(*image, kChannelAlpha));
        if (alpha) {
            Holder<MemoryBuffer32> shadowImage(shadowImageOf(*alpha));
            shadow_->setImage(shadowImage.get());
        }
    }
    shadow_->setFrameRect(0, 0, box_.w, box_.h);
}

PieceGroup::~PieceGroup() = default;

void PieceGroup::lift() {
    lifted_ = true;
    // A put-down slide still running would otherwise take the shadow off its layer again at its
    // end.
    shadow_->clearActions();
    clearActions();
    shadowLayer_->addChild(shadow_.get());
    shadow_->runAction(new MoveAction(0, 0, kShadowOffset, kShadowOffset, kLiftMs, false));
}

// The shadow leaves its layer at once or at the end of the slide; shadow_ keeps hold of it for the
// next lift.
void PieceGroup::putDown(bool immediate) {
    lifted_ = false;
    shadow_->clearActions();
    if (immediate) {
        shadow_->remove();
        shadow_->setX(0);
        shadow_->setY(0);
        return;
    }
    auto* slide = new MoveAction(kShadowOffset, kShadowOffset, 0, 0, kPutDownMs, false);
    slide->setRemoveTarget(true);
    shadow_->runAction(slide);
}

void PieceGroup::setPlaced(bool placed) {
    if (placed) {
        playFitSound();
    }
    placed_ = placed;
}

// rotation_ is advanced before turnStep, which reads it as the turn being made and takes the step
// back if it refuses.
void PieceGroup::rotate(int pivotX, int pivotY, bool skipIfPlaced, bool animate) {
    turning_ = true;
    if (skipIfPlaced && placed_) {
        return;
    }
    rotation_ = (rotation_ + 1) % 4;
    turnStep(pivotX, pivotY, animate);
    // The turn was worked out with the image's corner in the shadow layer; the group takes it.
    setX(getX() + shadowLayer_->getX());
    setY(getY() + shadowLayer_->getY());
    shadowLayer_->setX(0);
    shadowLayer_->setY(0);
}

void PieceGroup::turnStep(int pivotX, int pivotY, bool animate) {
    Piece* first = getFirstPiece();
    // The pieces get their tweens together below, so the first one speaks for the rest. Adding 3
    // modulo 4 undoes rotate's step: 0 became 1, and (1 + 3) % 4 is 0 again.
    if (first && first->hasActions()) {
        rotation_ = (rotation_ + 3) % 4; // an animated turn still runs: this one is refused
        return;
    }
    turnShadow(pivotX, pivotY);
    // Subtracted from the pieces' places below: rotate adds this offset to the group afterwards,
    // which would otherwise shift the pieces by it too.
    const int layerX = shadowLayer_->getX();
    const int layerY = shadowLayer_->getY();
    const bool nowQuarterTurned = rotation_ % 2 == 1;
    for (Holder<Piece>& held : pieces_) {
        Piece& piece = *held;
        const int oldLeft = piece.getAbsoluteX();
        const int oldTop = piece.getAbsoluteY();
        // The height before this turn, which is the unturned width if the image lay on its side.
        // With the pivot at (200, 150), an image at (160, 120), 100 wide and 60 high, has its
        // bottom-left corner (160, 180) turned to (170, 110), the new top-left.
        const int oldHeight = nowQuarterTurned ? piece.getImageHeight() : piece.getImageWidth();
        // (x, y) turns a quarter clockwise about the pivot to (px + py - y, py + x - px).
        const int newLeft = pivotX + pivotY - oldTop - oldHeight;
        const int newTop = pivotY + oldLeft - pivotX;
        const int newX = newLeft - getAbsoluteX() - layerX;
        const int newY = newTop - getAbsoluteY() - layerY;
        piece.setRotation(rotation_);
        if (!animate) {
            piece.setX(newX);
            piece.setY(newY);
            turnBaseImage(piece);
            continue;
        }
        // The piece stays where it is, turning about the pivot, and jumps to its new place
        // with its turned image when the tween ends.
        piece.setSavedPosition(newX, newY);
        // Cancels the group's coming shift. The pivot below allows for the same shift, as the
        // absolute position read there does not include it yet.
        piece.setX(piece.getX() - layerX);
        piece.setY(piece.getY() - layerY);
        // The shadow already has its turned shape, which would not match pieces still turning;
        // endQuarterTurn shows it again.
        shadow_->setAlpha(0);
        // The sprite takes its pivot y first.
        piece.setPivotPoint(static_cast<float>(pivotY - piece.getAbsoluteY() - layerY),
                            static_cast<float>(pivotX - piece.getAbsoluteX() - layerX));
        piece.markChanged();
        auto* tween = new FloatTweenAction(0.0f, kQuarterTurnClockwise, kQuarterTurnMs);
        tween->setBlocking(true);
        piece.runAction(tween);
        piece.runAction(new CallbackAction(this, &PieceGroup::endQuarterTurn));
    }
    if (!animate) {
        turning_ = false;
    }
}

// Turns the shadow by the pieces' formula, applied to the whole group's box. The result is left as
// the layer's offset from the group, which has not moved yet.
void PieceGroup::turnShadow(int pivotX, int pivotY) {
    const int oldLeft = layerAbsoluteX();
    const int oldTop = layerAbsoluteY();
    const int oldBottom = oldTop + widthAt(rotation_); // the turned width was the height
    if (MemoryBuffer32* image = imageOf(*shadow_)) {
        Holder<MemoryBuffer32> turned(rotate90(image, 1));
        if (turned) {
            shadow_->setImage(turned.get());
            shadow_->setFrameRect(0, 0, turned->getWidth(), turned->getHeight());
        }
    }
    shadowLayer_->setX(pivotX + pivotY - oldBottom - getAbsoluteX());
    shadowLayer_->setY(pivotY + oldLeft - pivotX - getAbsoluteY());
    // The offset is set afresh, not turned with the shape, so the shadow falls the same way on the
    // screen at each turn.
    shadow_->setX(kShadowOffset);
    shadow_->setY(kShadowOffset);
}

// Runs for each piece when its tween ends. The float overload of setRotation clears only the
// animated angle; the stored quarter turn stays, and turnBaseImage needs it to choose the masks.
void PieceGroup::endQuarterTurn(void* /*userData*/, GameNode* target) {
    if (!isKindOf<Piece>(target)) {
        return;
    }
    Piece& piece = *static_cast<Piece*>(target);
    piece.setX(piece.getSavedX());
    piece.setY(piece.getSavedY());
    piece.setRotation(0.0f);
    piece.markChanged();
    turnBaseImage(piece);
    // The piece's group now, which a merge during the turn may have changed.
    GameNode* parent = piece.getParent();
    if (isKindOf<PieceGroup>(parent)) {
        auto& group = *static_cast<PieceGroup*>(parent);
        group.shadow_->setAlpha(kShadowAlpha);
        group.turning_ = false;
    }
}

bool PieceGroup::isTurning() {
    // A true flag is only a hint: rotate also leaves it set when it skips a placed group, so the
    // pieces' actions decide.
    if (turning_) {
        turning_ = std::any_of(pieces_.begin(), pieces_.end(),
                               [](const Holder<Piece>& piece) { return piece->hasActions(); });
    }
    return turning_;
}

bool PieceGroup::hitTest(int x, int y) {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [&](const Holder<Piece>& piece) { return piece->hitTestPixel(x, y); });
}

bool PieceGroup::allInside(int x, int y, int w, int h) const {
    return std::all_of(pieces_.begin(), pieces_.end(),
                       [&](const Holder<Piece>& piece) { return piece->cellInside(x, y, w, h); });
}

void PieceGroup::highlight() {
    if (placed_ || highlighted_) {
        return;
    }
    highlighted_ = true;
    for (Holder<Piece>& piece : pieces_) {
        piece->highlight();
    }
}

// Does not ask for placed_, so a group placed while highlighted can still lose its tint.
void PieceGroup::unhighlight() {
    if (!highlighted_) {
        return;
    }
    highlighted_ = false;
    for (Holder<Piece>& piece : pieces_) {
        piece->refreshImage();
    }
}

// With a box of 120 x 90 the group is 90 wide at turns 1 and 3.
int PieceGroup::widthAt(int quarterTurns) const {
    return quarterTurns % 2 == 1 ? box_.h : box_.w;
}

int PieceGroup::heightAt(int quarterTurns) const {
    return quarterTurns % 2 == 1 ? box_.w : box_.h;
}

int PieceGroup::width() const {
    return widthAt(rotation_);
}

int PieceGroup::height() const {
    return heightAt(rotation_);
}

int PieceGroup::offsetX() const {
    return getX() - shadowLayer_->getX();
}

int PieceGroup::offsetY() const {
    return getY() - shadowLayer_->getY();
}

int PieceGroup::layerAbsoluteX() const {
    return shadowLayer_->getAbsoluteX();
}

int PieceGroup::layerAbsoluteY() const {
    return shadowLayer_->getAbsoluteY();
}

Rect PieceGroup::shadowBox() const {
    const std::optional<Rect>& frame = shadow_->getFrameRect();
    return {getX() + shadowLayer_->getX(), getY() + shadowLayer_->getY(), frame ? frame->w : 0,
            frame ? frame->h : 0};
}

// Both groups have to share a parent, as their boxes are compared in its coordinates, and stand at
// the same turn: the other's rotation_ is neither checked nor applied.
void PieceGroup::merge(PieceGroup* other) {
    if (!other || other == this) {
        return;
    }
    putDown(true);
    other->putDown(true);
    const Rect mine = shadowBox();
    const Rect theirs = other->shadowBox();
    Rect united = mine;
    united.unite(theirs);

    // One shadow of both: their alphas side by side, the larger where they overlap, blurred.
    Holder<ByteMask> alpha(createByteMask(united.w, united.h));
    Holder<MemoryBuffer32> shadowImage(createBuffer32(united.w, united.h));
    if (alpha && shadowImage) {
        // maxAlphaInto only raises bytes, so the mask has to start at zero. Boxes {100, 50, 120,
        // 90} and {200, 60, 120, 90} unite to {100, 50, 220, 100}, and the second shadow goes in
        // at (100, 10).
        std::fill_n(alpha->bytes(), static_cast<std::size_t>(united.w) * united.h, 0);
        maxAlphaInto(*alpha, imageOf(*shadow_), mine.x - united.x, mine.y - united.y);
        maxAlphaInto(*alpha, imageOf(*other->shadow_), theirs.x - united.x, theirs.y - united.y);
        fillMasked(*shadowImage, 0, 0xFFFFFFFFu);
        Holder<Painter> painter(shadowImage->createPainter());
        painter->setChannelFromMask(alpha.get(), kChannelAlpha, 0, 0);
        convolve3x3(*shadowImage, *shadowImage, kFilterTable[kFilterBlur]);
        shadow_->setImage(shadowImage.get());
    }
    shadow_->setFrameRect(0, 0, united.w, united.h);

    // Every piece keeps its place on the screen, now relative to the united box.
    const auto moveBy = [](Piece& piece, int dx, int dy) {
        piece.setX(piece.getX() + dx);
        piece.setY(piece.getY() + dy);
        // The saved place moves along, because an animated turn still running ends by jumping to
        // it.
        piece.setSavedPosition(piece.getSavedX() + dx, piece.getSavedY() + dy);
    };
    for (Holder<Piece>& piece : pieces_) {
        moveBy(*piece, getX() - united.x, getY() - united.y);
    }
    for (Holder<Piece>& piece : other->pieces_) {
        moveBy(*piece, other->getX() - united.x, other->getY() - united.y);
        addChild(piece.get());
        pieces_.push_back(piece);
        ++memberCount_;
    }
    other->pieces_.clear();
    other->memberCount_ = 0;
    // Keeps the pieces in ascending number; among equal numbers this group's come ahead of the
    // other's.
    std::stable_sort(
        pieces_.begin(), pieces_.end(),
        [](const Holder<Piece>& a, const Holder<Piece>& b) { return a->getId() < b->getId(); });

    // The group moves only now, since the loop over its own pieces needed the old corner.
    setX(united.x);
    setY(united.y);
    shadowLayer_->setX(0);
    shadowLayer_->setY(0);
    // The box keeps the unturned size, whatever the turn the groups were merged at.
    const bool quarterTurned = rotation_ % 2 == 1;
    // At a quarter turn a united 220 x 100 is stored as 100 x 220, so widthAt(1) gives 220 again.
    box_ = {united.x, united.y, quarterTurned ? united.h : united.w,
            quarterTurned ? united.w : united.h};
    // Comes last, since the other group may be gone once its parent lets go of it.
    other->remove();
}
