/*
 * Writes and reads the express save game, in which each group holds exactly one piece and two id
 * lists follow the groups. Both directions keep the same field order, and the writer's result
 * comes from close(). On reading, the header fixes the grid, the grid limits the counts and ids,
 * and the first fault ends the loops and discards the whole game.
 */
#include "game/jigsaw/savegame/ExpressSaveGame.h"

#include "game/jigsaw/savegame/SaveGameReader.h"

namespace {

// The count goes first, because readIdList has no end mark to look for.
void writeIdList(BinaryFile& file, const std::vector<int>& ids) {
    file.writeInt32(static_cast<int>(ids.size()));
    for (int id : ids) {
        file.writeInt32(id);
    }
}

// The order differs from the classic header: the hints stand between shape and seed, and neither a
// show-all nor a decoy flag is stored. The grid is set last, from the piece size just read.
PuzzleOptions readHeader(SaveGameReader& reader, SavedExpressGame& game) {
    PuzzleOptions options;
    reader.playMode(savegame::kExpressPlayMode);
    options.backgroundIndex = reader.backgroundIndex();
    options.pieceSize = reader.pieceSize();
    options.pieceShape = reader.pieceShape();
    game.hintsLeft = reader.number("hints left", 0, savegame::kExpressHints);
    options.seed = reader.anyNumber();
    game.elapsedMs = reader.elapsedMs();
    options.rotation = reader.flag("rotation");
    options.extraBorderIndex = reader.extraBorderIndex(options);
    setGridFromPieceSize(options);
    return options;
}

void readGroup(SaveGameReader& reader, PieceIds& ids, SavedExpressGroup& group) {
    group.rotation = reader.number("rotation", 0, 3);
    group.x = reader.position("group x");
    group.y = reader.position("group y");
    group.placed = reader.flag("placed");
    group.piece.id = reader.anyNumber();
    group.piece.x = reader.position("piece x");
    group.piece.y = reader.position("piece y");
    // The layout has no decoy flag, so the id must be that of a real piece, 0 to pieceCount() - 1.
    ids.take(reader, group.piece.id, false);
}

// Placed pieces and the row share one set of ids: a piece lies in one place only.
std::vector<int> readIdList(SaveGameReader& reader, PieceIds& ids, const char* what) {
    // `what` names the count in the refusal message. The caller passes the same `ids` for both
    // lists, which is how an id found in both is caught.
    std::vector<int> list;
    const int count = reader.number(what, 0, ids.pieceCount());
    for (int i = 0; reader.good() && i < count; ++i) {
        // The id is stored before it is checked; a refused one does no harm to the result, since
        // the whole game is then dropped.
        list.push_back(reader.anyNumber());
        ids.take(reader, list.back(), false);
    }
    return list;
}

} // namespace

bool writeExpressSaveGame(BinaryFile& file, const std::string& path, const SavedExpressGame& game) {
    if (!file.open(path, BinaryFile::kWrite)) {
        return false;
    }
    const PuzzleOptions& options = game.options;
    file.writeInt32(savegame::kExpressPlayMode);
    file.writeInt32(options.backgroundIndex);
    file.writeInt32(options.pieceSize);
    file.writeInt32(options.pieceShape);
    file.writeInt32(game.hintsLeft);
    file.writeInt32(options.seed);
    file.writeInt32(game.elapsedMs);
    file.writeFlag(options.rotation);
    file.writeInt32(options.extraBorderIndex);
    file.writeInt32(static_cast<int>(game.groups.size()));
    for (const SavedExpressGroup& group : game.groups) {
        file.writeInt32(group.rotation);
        file.writeInt32(group.x);
        file.writeInt32(group.y);
        file.writeFlag(group.placed);
        file.writeInt32(group.piece.id);
        file.writeInt32(group.piece.x);
        file.writeInt32(group.piece.y);
    }
    // Placed pieces come before the row. The two lists look alike in the file, so swapping them
    // here alone would go unnoticed by the reader.
    writeIdList(file, game.placedPieces);
    writeIdList(file, game.rowPieces);
    return file.close();
}

std::optional<SavedExpressGame> readExpressSaveGame(BinaryFile& file, const std::string& path) {
    return readWholeSaveGame<SavedExpressGame>(
        file, path, [](SaveGameReader& reader, SavedExpressGame& game) {
            game.options = readHeader(reader, game);
            // Groups and lists are checked against separate sets, since a piece in a group may
            // also stand in one of the lists. Piece 7 in a group and among the placed pieces is
            // accepted; piece 7 both placed and in the row is refused.
            PieceIds groupIds(game.options);
            const int groupCount = reader.number("group count", 0, groupIds.pieceCount());
            for (int i = 0; reader.good() && i < groupCount; ++i) {
                readGroup(reader, groupIds, game.groups.emplace_back());
            }
            PieceIds listIds(game.options);
            game.placedPieces = readIdList(reader, listIds, "placed count");
            game.rowPieces = readIdList(reader, listIds, "row count");
        });
}
