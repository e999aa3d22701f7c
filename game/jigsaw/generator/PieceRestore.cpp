// Putting a saved game's groups back once its pieces have been cut again: the save game was
// read whole and checked before the cut, so its turns, drawer numbers and counts are in range
// and no piece is named twice. What it cannot promise is that every piece it names was cut
// again: such a piece is passed over, and so is a group whose first piece is missing.

#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/play/PuzzleScreen.h"

namespace {

// A group is turned only a quarter at a time, so this many turns bring any turn round.
constexpr int kTurnsInCircle = 4;

void turnTo(PieceGroup& group, int rotation) {
    for (int turn = 0; turn < kTurnsInCircle && group.getRotation() != rotation; ++turn) {
        group.rotate(0, 0, false, false);
    }
}

} // namespace

void PieceGenerator::putBack(PieceGroup& group, int rotation, int x, int y,
                             const SavedPiece& first) {
    turnTo(group, rotation);
    group.setX(x + first.x);
    group.setY(y + first.y);
    if (Piece* piece = group.getFirstPiece()) {
        piece->setX(0);
        piece->setY(0);
    }
}

void PieceGenerator::restoreClassicState() {
    PuzzleScreen& screen = *screen_;
    if (!savedClassic_) {
        screen.scatterGroups();
        return;
    }
    screen.options.rotation = savedRotation_;
    for (const SavedClassicGroup& saved : savedClassic_->groups) {
        if (saved.pieces.empty()) {
            continue;
        }
        Holder<PieceGroup> group(screen.groupOfPiece(saved.pieces.front().id));
        if (!group) {
            continue;
        }
        putBack(*group, saved.rotation, saved.x, saved.y, saved.pieces.front());
        group->getFirstPiece()->setDecoy(saved.pieces.front().decoy);
        group->setPlaced(saved.placed);
        for (std::size_t i = 1; i < saved.pieces.size(); ++i) {
            const SavedPiece& member = saved.pieces[i];
            Holder<PieceGroup> other(screen.groupOfPiece(member.id));
            if (!other || other == group.get() || other->getParent() != group->getParent()) {
                continue;
            }
            putBack(*other, saved.rotation, saved.x, saved.y, member);
            other->getFirstPiece()->setDecoy(member.decoy);
            group->merge(other.get());
            screen.removeGroup(other.get());
        }
        GameNode* drawer = saved.inDrawer ? screen.drawerNode(saved.drawer) : nullptr;
        if (drawer) {
            drawer->addChild(group.get());
        }
        group->setInTray(drawer != nullptr);
        group->putDown(true);
    }
}

void PieceGenerator::restoreExpressState() {
    PuzzleScreen& screen = *screen_;
    if (savedExpress_) {
        for (const SavedExpressGroup& saved : savedExpress_->groups) {
            if (PieceGroup* group = screen.groupOfPiece(saved.piece.id)) {
                putBack(*group, saved.rotation, saved.x, saved.y, saved.piece);
            }
        }
        for (int id : savedExpress_->placedPieces) {
            PieceGroup* group = screen.groupOfPiece(id);
            if (!group) {
                continue;
            }
            screen.appendPlacedPiece(id);
            screen.dropPiece(group);
        }
        for (int id : savedExpress_->rowPieces) {
            if (screen.groupOfPiece(id)) {
                screen.appendRowPiece(id);
            }
        }
    } else {
        screen.placeStartPiece();
    }
    screen.drawBoardFrame();
    screen.setRowCapacity();
    screen.layOutRow();
    screen.refreshHints();
}
