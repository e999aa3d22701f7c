#include "game/jigsaw/play/express/RowRefill.h"

namespace express {

namespace {

// The weights of the two kinds of draw, in 48ths of one placed piece's share: a side is one
// of four, a direct neighbour two draws out of three (8 / 48), a neighbour's neighbour one out
// of three times one of four second sides (1 / 48).
constexpr int kDirectWeight = 8;
constexpr int kBeyondWeight = 1;

} // namespace

std::vector<RowCandidate> rowCandidates(const NeighbourTable& table, const std::vector<int>& placed,
                                        const std::vector<int>& row) {
    std::vector<int> weights(table.size(), 0);
    for (int from : placed) {
        if (!hasPiece(table, from)) {
            continue;
        }
        for (int near : sidesOf(table[from])) {
            if (!hasPiece(table, near)) {
                continue;
            }
            weights[near] += kDirectWeight;
            for (int beyond : sidesOf(table[near])) {
                if (hasPiece(table, beyond)) {
                    weights[beyond] += kBeyondWeight;
                }
            }
        }
    }
    std::vector<RowCandidate> candidates;
    for (int id = 0; id < static_cast<int>(weights.size()); ++id) {
        if (weights[id] > 0 && !contains(placed, id) && !contains(row, id)) {
            candidates.push_back({id, weights[id]});
        }
    }
    return candidates;
}

void refillRow(const NeighbourTable& table, const std::vector<int>& placed, std::vector<int>& row,
               int capacity, platform::RandomGenerator& random) {
    std::vector<RowCandidate> candidates = rowCandidates(table, placed, row);
    int total = 0;
    for (const RowCandidate& candidate : candidates) {
        total += candidate.weight;
    }
    while (static_cast<int>(row.size()) < capacity && !candidates.empty()) {
        int draw = random.rand() % total;
        auto chosen = candidates.begin();
        while (draw >= chosen->weight) {
            draw -= chosen->weight;
            ++chosen;
        }
        row.push_back(chosen->id);
        total -= chosen->weight;
        candidates.erase(chosen);
    }
}

} // namespace express
