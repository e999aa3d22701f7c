#pragma once

#include "game/jigsaw/play/express/NeighbourTable.h"
#include "platform/Random.h"

#include <optional>
#include <vector>

namespace express {

// The hints of an express puzzle: a few per puzzle, each showing where one row piece that
// borders the placed picture belongs. One hint shows at a time, until its piece is placed.
class ExpressHints {
public:
    static constexpr int kPerPuzzle = 3;

    // A new puzzle's hints, or a saved puzzle's `hintsLeft`; none shown.
    void reset(int hintsLeft = kPerPuzzle);

    int left() const { return left_; }
    // The piece whose place the hint shows, or -1.
    int target() const { return target_; }
    bool showing() const { return target_ >= 0; }
    // Whether the hint button may give one: one is left and none is showing.
    bool available() const { return left_ > 0 && !showing(); }

    // The row pieces a hint may show: those that border a placed piece, each once, in row
    // order.
    void refresh(const NeighbourTable& table, const std::vector<int>& placed,
                 const std::vector<int>& row);
    const std::vector<int>& candidates() const { return candidates_; }

    // Shows a hint at a random candidate and spends it. Nothing is spent when none is
    // available or no row piece borders the placed ones (the row may hold only pieces one
    // beyond them): the hint is kept for later.
    std::optional<int> give(platform::RandomGenerator& random);

    // A piece was locked on the board: it is no candidate any more. True when it was the one
    // the hint showed; that hint has ended.
    bool piecePlaced(int id);

private:
    int left_ = kPerPuzzle;
    int target_ = -1;
    std::vector<int> candidates_;
};

} // namespace express
