#pragma once

#include "framework/core/actions/Action.h"
#include "framework/core/objects/Holder.h"
#include "game/jigsaw/pieces/Piece.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "platform/Random.h"

#include <vector>

// How the pieces come onto the table when play starts: every piece vanishes, and after 500 to
// 699 ms it shows again five times its size and shrinks to its own size in 450 ms; in classic
// play it also flies in from a scattered point (up to 400 pixels left of the screen and 200
// above it, or as far right and below) to its place.
//
// A pause that drops the pieces' actions first finishes the drop-in: every piece still on its
// way is put where it was going, shown at its own size, so no piece stays hidden or oversized.
class PieceDropIn {
public:
    static constexpr int kFirstDelayMs = 500;
    static constexpr int kDelaySpreadMs = 200;
    static constexpr int kFlyMs = 450;
    static constexpr int kStartScale = 5;

    // Queues the drop-in of every piece of `groups`, drawing from `random`: the delay of each
    // piece, then with `flyIn` its starting point.
    void start(const std::vector<Holder<PieceGroup>>& groups, bool flyIn,
               platform::RandomGenerator& random);
    // Puts every piece still dropping in where it was going, visible, at its own size, and
    // drops its actions.
    void finish();
    // Some piece is still on its way.
    bool isRunning() const;
    // Forgets the pieces (a new puzzle).
    void clear() { pieces_.clear(); }

private:
    struct Landing {
        Holder<Piece> piece;
        int x;
        int y;
        // The last step of the piece's drop-in: while it has not finished, the piece is on its
        // way.
        Holder<Action> lastStep;
    };

    static void showPiece(void* userData, GameNode* piece);

    std::vector<Landing> pieces_;
};
