/*
 * Builds the saved description in one pass over the group list, reading the live groups and
 * changing none of them. Which drawer a group lies in is told by comparing its parent pointer with
 * the three given nodes.
 */
#include "game/jigsaw/play/classic/ClassicSaveState.h"

SavedClassicGame describeClassicGame(const PuzzleOptions& options, bool showAllPieces,
                                     int elapsedMs, const std::vector<Holder<PieceGroup>>& groups,
                                     const std::array<const GameNode*, 3>& drawers) {
    SavedClassicGame game;
    game.options = options;
    game.showAllPieces = showAllPieces;
    game.elapsedMs = elapsedMs;
    for (const Holder<PieceGroup>& group : groups) {
        // A null holder or a group without pieces gets no entry, so the saved list can be shorter
        // than the live one.
        if (!group || group->getPieces().empty()) {
            continue;
        }
        SavedClassicGroup& saved = game.groups.emplace_back();
        saved.rotation = group->getRotation();
        saved.x = group->getX();
        saved.y = group->getY();
        for (int drawer = 0; drawer < static_cast<int>(drawers.size()); ++drawer) {
            // The null test matters: without it, a group with no parent would match a drawer that
            // does not exist. The array index is the number saved.
            if (drawers[drawer] && group->getParent() == drawers[drawer]) {
                saved.inDrawer = true;
                saved.drawer = drawer;
            }
        }
        saved.placed = group->isPlaced();
        for (const Holder<Piece>& piece : group->getPieces()) {
            saved.pieces.push_back(
                {piece->getId(), piece->getX(), piece->getY(), piece->isDecoy()});
        }
    }
    return game;
}
