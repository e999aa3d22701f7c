/*
 * Keeps the hint count, the piece now hinted at and the row pieces that may come next. The give
 * method draws from the list as refresh last left it, so refresh has to run after the row or the
 * placed pieces change. A hint given blocks the next one until piecePlaced reports its piece.
 */
#include "game/jigsaw/play/express/ExpressHints.h"

#include <algorithm>

namespace express {

void ExpressHints::reset(int hintsLeft) {
    left_ = hintsLeft;
    target_ = -1;
    candidates_.clear();
}

void ExpressHints::refresh(const NeighbourTable& table, const std::vector<int>& placed,
                           const std::vector<int>& row) {
    candidates_.clear();
    for (int id : row) {
        // The hasPiece test comes first because the id indexes the table below.
        if (!hasPiece(table, id) || contains(candidates_, id)) {
            continue;
        }
        const auto sides = sidesOf(table[id]);
        const bool bordersPlaced = std::any_of(sides.begin(), sides.end(),
                                               [&](int side) { return contains(placed, side); });
        if (bordersPlaced) {
            candidates_.push_back(id);
        }
    }
}

std::optional<int> ExpressHints::give(platform::RandomGenerator& random) {
    if (!available() || candidates_.empty()) {
        return std::nullopt;
    }
    target_ = candidates_[random.rand() % static_cast<int>(candidates_.size())];
    --left_;
    return target_;
}

bool ExpressHints::piecePlaced(int id) {
    std::erase(candidates_, id);
    if (id != target_) {
        return false;
    }
    target_ = -1;
    return true;
}

} // namespace express
