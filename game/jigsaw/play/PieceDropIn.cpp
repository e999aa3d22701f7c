/*
 * Runs the entrance of the pieces as queues of actions. For each piece, start hides it, queues the
 * delay, the showing, an optional flight and the shrinking, and records its target place with the
 * last action queued. isRunning and finish judge a piece by that last action alone, so the resize
 * must stay the final step.
 */
#include "game/jigsaw/play/PieceDropIn.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/actions/WaitAction.h"

namespace {

// The piece's image size as shown: a quarter turn swaps its sides.
void shownSize(const Piece& piece, int& width, int& height) {
    // One or three quarter turns lie sideways: a 60 x 40 image then shows as 40 x 60.
    const bool sideways = piece.getQuarterTurns() % 2 != 0;
    width = sideways ? piece.getImageHeight() : piece.getImageWidth();
    height = sideways ? piece.getImageWidth() : piece.getImageHeight();
}

} // namespace

void PieceDropIn::start(const std::vector<Holder<PieceGroup>>& groups, bool flyIn,
                        platform::RandomGenerator& random) {
    pieces_.clear();
    for (const Holder<PieceGroup>& group : groups) {
        for (const Holder<Piece>& held : group->getPieces()) {
            Piece* piece = held.get();
            // Read before any action runs, so that finish can still put the piece here once the
            // flight has moved it.
            const int x = piece->getX();
            const int y = piece->getY();
            piece->setVisible(false);
            piece->runAction(new WaitAction(kFirstDelayMs + random.rand() % kDelaySpreadMs));
            piece->runAction(new CallbackAction(nullptr, &PieceDropIn::showPiece));
            if (flyIn) {
                // x runs from -399 to 1200 and y from -199 to 1000.
                const int fromX = 1200 - random.rand() % 1600;
                const int fromY = 1000 - random.rand() % 1200;
                piece->runAction(new MoveAction(fromX, fromY, x, y, kFlyMs, false));
            }
            int width = 0;
            int height = 0;
            shownSize(*piece, width, height);
            Holder<Action> resize(new ResizeAction(kStartScale * piece->getImageWidth(),
                                                   kStartScale * piece->getImageHeight(), width,
                                                   height, kFlyMs));
            piece->runAction(resize.get());
            pieces_.push_back({held, x, y, resize});
        }
    }
}

void PieceDropIn::finish() {
    for (Landing& landing : pieces_) {
        // A piece that has landed keeps its present place; it may have been moved since, and the
        // recorded one would pull it back.
        if (landing.lastStep->isFinished()) {
            continue;
        }
        Piece& piece = *landing.piece;
        piece.clearActions();
        piece.setX(landing.x);
        piece.setY(landing.y);
        piece.clearDisplayRect();
        piece.setVisible(true);
    }
    pieces_.clear();
}

bool PieceDropIn::isRunning() const {
    for (const Landing& landing : pieces_) {
        if (!landing.lastStep->isFinished()) {
            return true;
        }
    }
    return false;
}

void PieceDropIn::showPiece(void* /*userData*/, GameNode* piece) {
    piece->setVisible(true);
}
