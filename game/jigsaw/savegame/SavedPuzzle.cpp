/*
 * Moves the settings of a loaded save game onto a play screen's options, and adds up the bytes a
 * save game takes from fixed record sizes and the lengths of its lists. Both play modes share one
 * copying step; classic play then adds its decoys.
 */
#include "game/jigsaw/savegame/SavedPuzzle.h"

namespace {

void applyCommonOptions(const PuzzleOptions& saved, PuzzleOptions& options) {
    options.backgroundIndex = saved.backgroundIndex;
    options.pieceSize = saved.pieceSize;
    options.pieceShape = saved.pieceShape;
    options.seed = saved.seed;
    options.rotation = saved.rotation;
    options.extraBorderIndex = saved.extraBorderIndex;
    // Runs after the copy, since the grid follows from the piece size just set.
    setGridFromPieceSize(options);
}

constexpr int kClassicHeaderSize = 35;
constexpr int kClassicGroupSize = 18;
constexpr int kDrawerNumberSize = 4;
constexpr int kPieceRecordSize = 13;
constexpr int kExpressHeaderSize = 37;
constexpr int kExpressGroupSize = 25;
constexpr int kIdSize = 4;
constexpr int kCountSize = 4;

} // namespace

void applySavedOptions(const SavedClassicGame& game, PuzzleOptions& options) {
    applyCommonOptions(game.options, options);
    options.decoys = game.options.decoys;
}

void applySavedOptions(const SavedExpressGame& game, PuzzleOptions& options) {
    applyCommonOptions(game.options, options);
}

// One group of two pieces in a drawer takes 35 + 18 + 2 x 13 + 4 = 83 bytes.
int saveGameSize(const SavedClassicGame& game) {
    int size = kClassicHeaderSize;
    for (const SavedClassicGroup& group : game.groups) {
        size += kClassicGroupSize + kPieceRecordSize * static_cast<int>(group.pieces.size());
        if (group.inDrawer) {
            size += kDrawerNumberSize;
        }
    }
    return size;
}

int saveGameSize(const SavedExpressGame& game) {
    // Both list counts take their 4 bytes even when the lists are empty, so a game without groups
    // or pieces takes 37 + 4 + 4 = 45.
    return kExpressHeaderSize + kExpressGroupSize * static_cast<int>(game.groups.size()) +
           kCountSize + kIdSize * static_cast<int>(game.placedPieces.size()) + kCountSize +
           kIdSize * static_cast<int>(game.rowPieces.size());
}
