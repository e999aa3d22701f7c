// Express play on the board and in the row: taking a piece, locking it on its place or sending
// it back, the start piece, and the row that refills and slides along.

#include "framework/core/actions/MoveAction.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/jigsaw/pieces/PieceRules.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/play/express/RowRefill.h"
#include "game/jigsaw/play/express/SnapWindow.h"
#include "game/jigsaw/play/express/StartPiece.h"
#include "game/jigsaw/screens/DisplaySize.h"
#include "platform/Random.h"

#include <algorithm>

namespace {

MoveAction* slide(const GameNode& node, int toX, int toY, int durationMs) {
    return new MoveAction(node.getX(), node.getY(), toX, toY, durationMs, false);
}

} // namespace

express::RowGeometry ExpressPuzzleScreen::rowGeometry() const {
    return express::RowGeometry(options.pieceSize, boardOffsetX, displayHeight());
}

express::NeighbourTable ExpressPuzzleScreen::neighbourTable() const {
    const PieceNeighbours none{kNoNeighbour, kNoNeighbour, kNoNeighbour, kNoNeighbour};
    express::NeighbourTable table(groups.size(), none);
    for (const Holder<PieceGroup>& group : groups) {
        const Piece* piece = group->getFirstPiece();
        if (piece && express::hasPiece(table, piece->getId())) {
            table[piece->getId()] = piece->getNeighbours();
        }
    }
    return table;
}

// --- Taking, placing and sending back -------------------------------------------------------

bool ExpressPuzzleScreen::leftDown(int x, int y, int /*keys*/, bool doubleClick) {
    if (inputBlocked || paused) {
        return false;
    }
    closeMenuPanel();
    if (heldGroup) {
        if (heldGroup->isTurning()) {
            return true;
        }
        // A click carries the piece: the next click lets it go where it lies, or sends it back
        // when that is below the board or a double click.
        if (!placeHeld() && heldGroup) {
            const int pictureHeight = pictureSprite ? pictureSprite->getHeight() : 0;
            const Piece* piece = heldGroup->getFirstPiece();
            const int cellMiddleY = piece ? piece->rotatedCellRect().centerY() : 0;
            if (doubleClick || pictureHeight + boardOffsetY < heldGroup->getY() + cellMiddleY) {
                flyBack();
            }
        }
    } else if (y > topLimit) {
        if (PieceGroup* group = findGroupAt(x, y)) {
            const Piece* piece = group->getFirstPiece();
            const Rect cell = piece ? piece->rotatedCellRect() : Rect{};
            const int pieceX = piece ? piece->getX() : 0;
            const int pieceY = piece ? piece->getY() : 0;
            pickX_ = group->getX() + pieceX + cell.x;
            pickY_ = group->getY() + pieceY + cell.y;
            heldGroup = group;
            group->lift();
            group->setPlaced(false);
            bringToFront(group);
            pressTimer_.press();
        }
    }
    if (isPuzzleComplete()) {
        onPuzzleComplete(0);
    }
    return false;
}

bool ExpressPuzzleScreen::leftUp(int /*x*/, int /*y*/, int /*keys*/) {
    if (inputBlocked || paused || !heldGroup) {
        return false;
    }
    if (heldGroup->isTurning()) {
        return true;
    }
    // A press that lasted is a drag: the piece is let go where the button comes up.
    if (pressTimer_.release() && !placeHeld()) {
        flyBack();
    }
    if (isPuzzleComplete()) {
        onPuzzleComplete(0);
    }
    return false;
}

bool ExpressPuzzleScreen::dropPiece(PieceGroup* group) {
    if (!group || group->getRotation() != 0 || !group->getFirstPiece()) {
        return false;
    }
    const Piece& piece = *group->getFirstPiece();
    express::SnapQuery query;
    query.x = piece.getAbsoluteX() - backgroundX;
    query.y = piece.getAbsoluteY() - topLimit;
    query.homeX = piece.getHomeX() + boardOffsetX;
    query.homeY = piece.getHomeY() + boardOffsetY;
    query.margin = express::snapMargin(piece);
    query.quarterTurns = group->getRotation();
    const auto shift = express::snapShift(query);
    if (!shift) {
        return false;
    }
    group->setPlaced(true);
    if (hints_.piecePlaced(piece.getId())) {
        endHint();
    }
    reorderAfterDrop(group);
    group->setX(group->getX() + shift->dx);
    group->setY(group->getY() + shift->dy);
    // A restored game locks its pieces without a sound each.
    if (isInPlay()) {
        playSound(platform::rand() % 2 == 0 ? kFitSound : kPutDownSound);
    }
    return true;
}

bool ExpressPuzzleScreen::placeHeld() {
    if (!heldGroup || !dropPiece(heldGroup.get())) {
        return false;
    }
    const int id = heldGroup->getFirstPiece()->getId();
    placedPieces_.push_back(id);
    const auto inRow = std::find(rowPieces_.begin(), rowPieces_.end(), id);
    if (inRow != rowPieces_.end()) {
        const int position = static_cast<int>(inRow - rowPieces_.begin());
        rowPieces_.erase(inRow);
        const int before = static_cast<int>(rowPieces_.size());
        refillRow();
        slideRow(position, static_cast<int>(rowPieces_.size()) - before);
    }
    PuzzleScreen::dropHeldGroup();
    return true;
}

void ExpressPuzzleScreen::flyBack() {
    Holder<PieceGroup> group(PuzzleScreen::dropHeldGroup());
    const Piece* piece = group ? group->getFirstPiece() : nullptr;
    if (!piece) {
        return;
    }
    // Whatever else the drop would do to the piece, it goes back: a row piece to its slot (it
    // may have been taken while the row slid, or turned since), any other to where it was
    // taken.
    group->clearActions();
    int toX = 0;
    int toY = 0;
    const auto inRow = std::find(rowPieces_.begin(), rowPieces_.end(), piece->getId());
    if (inRow != rowPieces_.end()) {
        rowPlace(*group, static_cast<int>(inRow - rowPieces_.begin()), toX, toY);
    } else {
        const Rect cell = piece->rotatedCellRect();
        toX = pickX_ - cell.x - piece->getX();
        toY = pickY_ - cell.y - piece->getY();
    }
    group->runAction(slide(*group, toX, toY, kFlyBackMs));
    playSound(kFlyBackSound);
}

PieceGroup* ExpressPuzzleScreen::dropHeldGroup() {
    if (!heldGroup) {
        return nullptr;
    }
    Holder<PieceGroup> group = heldGroup;
    flyBack();
    return group.get();
}

// --- The start piece and the row ----------------------------------------------------------

void ExpressPuzzleScreen::placeStartPiece() {
    const int id = express::pickStartPiece(neighbourTable(), platform::sharedRandom());
    PieceGroup* group = groupOfPiece(id);
    if (group && layOnItsPlace(*group)) {
        placedPieces_.push_back(id);
    }
}

bool ExpressPuzzleScreen::layOnItsPlace(PieceGroup& group) {
    const Piece* piece = group.getFirstPiece();
    if (!piece) {
        return false;
    }
    while (group.getRotation() != 0) {
        const Rect cell = piece->rotatedCellRect();
        group.rotate(group.layerAbsoluteX() + cell.centerX(),
                     group.layerAbsoluteY() + cell.centerY(), false, false);
    }
    group.setX(boardOffsetX + piece->getHomeX() - piece->getX());
    group.setY(boardOffsetY + piece->getHomeY() - piece->getY());
    return dropPiece(&group);
}

void ExpressPuzzleScreen::setRowCapacity() {
    rowCapacity_ = rowGeometry().capacity();
}

void ExpressPuzzleScreen::refillRow() {
    express::refillRow(neighbourTable(), placedPieces_, rowPieces_, rowCapacity_,
                       platform::sharedRandom());
}

void ExpressPuzzleScreen::setHintsLeft(int hintsLeft) {
    hints_.reset(hintsLeft);
}

void ExpressPuzzleScreen::appendPlacedPiece(int pieceId) {
    placedPieces_.push_back(pieceId);
}

void ExpressPuzzleScreen::appendRowPiece(int pieceId) {
    rowPieces_.push_back(pieceId);
}

void ExpressPuzzleScreen::park(PieceGroup& group) {
    const express::RowGeometry row = rowGeometry();
    const Piece* piece = group.getFirstPiece();
    const int cellX = piece ? piece->rotatedCellRect().x + piece->getX() : 0;
    group.setX(row.parkedX(cellX));
    group.setY(row.parkedY());
}

void ExpressPuzzleScreen::parkHand() {
    if (leftHand_) {
        const express::RowGeometry row = rowGeometry();
        leftHand_->setX(row.handX());
        leftHand_->setY(row.handRestY());
    }
}

void ExpressPuzzleScreen::rowPlace(const PieceGroup& group, int position, int& x, int& y) const {
    const express::RowGeometry row = rowGeometry();
    const Piece* piece = group.getFirstPiece();
    const Rect cell = piece ? piece->rotatedCellRect() : Rect{};
    x = row.slotX(position, cell.x) - (piece ? piece->getX() : 0);
    y = row.lineY(cell) - (piece ? piece->getY() : 0);
}

void ExpressPuzzleScreen::layOutRow() {
    // A save game's placed piece that did not lie on its place is laid there: the list says
    // it is placed, and it must not be taken and placed a second time.
    for (int id : placedPieces_) {
        PieceGroup* group = groupOfPiece(id);
        if (group && !group->isPlaced()) {
            layOnItsPlace(*group);
        }
    }
    for (const Holder<PieceGroup>& group : groups) {
        const Piece* piece = group->getFirstPiece();
        const int id = piece ? piece->getId() : -1;
        if (!express::contains(placedPieces_, id) && !express::contains(rowPieces_, id)) {
            park(*group);
        }
    }
    parkHand();
    // A new puzzle's row is filled here; a restored one stands in its slots as it was written,
    // and takes more pieces only where one could join it.
    refillRow();
    for (int position = 0; position < static_cast<int>(rowPieces_.size()); ++position) {
        if (PieceGroup* group = groupOfPiece(rowPieces_[position])) {
            int x = 0;
            int y = 0;
            rowPlace(*group, position, x, y);
            group->setX(x);
            group->setY(y);
        }
    }
}

void ExpressPuzzleScreen::slideRow(int position, int newEntries) {
    const express::RowGeometry row = rowGeometry();
    const int count = static_cast<int>(rowPieces_.size());
    for (int p = position; p < count; ++p) {
        PieceGroup* group = groupOfPiece(rowPieces_[p]);
        if (!group || !group->getFirstPiece()) {
            continue;
        }
        int toX = 0;
        int toY = 0;
        rowPlace(*group, p, toX, toY);
        group->clearActions();
        if (p >= count - newEntries) {
            // A new piece comes up from below the screen into its slot, pushed by the hand.
            group->setX(toX);
            group->setY(row.parkedY());
            raiseHand(group->getFirstPiece()->rotatedCellRect());
        }
        group->runAction(slide(*group, toX, toY, kRowSlideMs));
    }
}

void ExpressPuzzleScreen::raiseHand(const Rect& cell) {
    if (!leftHand_) {
        return;
    }
    const express::RowGeometry row = rowGeometry();
    leftHand_->clearActions();
    parkHand();
    auto* up = slide(*leftHand_, row.handX(), row.handRaisedY(cell), kRowSlideMs);
    up->setBlocking(true);
    auto* down = new MoveAction(row.handX(), row.handRaisedY(cell), row.handX(), row.handRestY(),
                                kRowSlideMs, false);
    down->setBlocking(true);
    leftHand_->runAction(up);
    leftHand_->runAction(down);
}
