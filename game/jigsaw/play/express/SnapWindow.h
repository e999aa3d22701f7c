#pragma once

#include <optional>

class Piece;

namespace express {

// A piece let go over the board, in the background's coordinates: where its image lies now
// and where it belongs.
struct SnapQuery {
    int x = 0;
    int y = 0;
    int homeX = 0; // the board's corner plus the piece's place in the picture
    int homeY = 0;
    int margin = 0;       // how far off its place the piece may lie on either axis and still lock
    int quarterTurns = 0; // only an upright piece locks
};

// The move that lays a piece exactly on its place.
struct SnapShift {
    int dx = 0;
    int dy = 0;

    bool operator==(const SnapShift&) const = default;
};

// An upright piece within its margin of its place on both axes, edges included, locks there:
// the move that puts it exactly in place. A turned piece, or one further off, locks nowhere
// (it flies back to the row): nothing.
std::optional<SnapShift> snapShift(const SnapQuery& query);

// The margin a piece may lie off its place and still lock: the one its outer rectangle grows
// its cell by.
int snapMargin(const Piece& piece);

} // namespace express
