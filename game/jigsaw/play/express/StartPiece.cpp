/*
 * Picks the first piece of a puzzle at random, from the interior pieces where the neighbour table
 * has some and from the whole table otherwise.
 */
#include "game/jigsaw/play/express/StartPiece.h"

#include <algorithm>

namespace express {

int pickStartPiece(const NeighbourTable& table, platform::RandomGenerator& random) {
    std::vector<int> interior;
    for (int id = 0; id < static_cast<int>(table.size()); ++id) {
        const auto sides = sidesOf(table[id]);
        if (std::all_of(sides.begin(), sides.end(),
                        [&](int side) { return hasPiece(table, side); })) {
            interior.push_back(id);
        }
    }
    if (interior.empty()) {
        // Emptiness is tested first, since a remainder by zero is undefined.
        return table.empty() ? -1 : random.rand() % static_cast<int>(table.size());
    }
    return interior[random.rand() % static_cast<int>(interior.size())];
}

} // namespace express
