/*
 * Writes and reads the classic save game, whose groups hold one or more pieces and may lie in a
 * drawer. Writing sends the fields to the file object in a fixed order and learns only from
 * close() whether they reached the disk. Reading takes the same order through a checking reader:
 * the header comes first, because the grid it implies limits the counts and ids that follow. One
 * set of ids spans all groups, so a piece cannot turn up in two of them.
 */
#include "game/jigsaw/savegame/ClassicSaveGame.h"

#include "game/jigsaw/savegame/SaveGameReader.h"

#include <algorithm>

namespace {

// The order must match readGroup field for field, since the layout carries no tags. The drawer
// number is written only after a set flag, and the reader skips it on the same condition.
void writeGroup(BinaryFile& file, const SavedClassicGroup& group) {
    file.writeInt32(group.rotation);
    file.writeInt32(group.x);
    file.writeInt32(group.y);
    file.writeFlag(group.inDrawer);
    if (group.inDrawer) {
        file.writeInt32(group.drawer);
    }
    file.writeInt32(static_cast<int>(group.pieces.size()));
    file.writeFlag(group.placed);
    for (const SavedPiece& piece : group.pieces) {
        file.writeInt32(piece.id);
        file.writeInt32(piece.x);
        file.writeInt32(piece.y);
        file.writeFlag(piece.decoy);
    }
}

// Nothing returns early on a bad value: the reader remembers the fault, and the caller's loops
// test it before they go on. Values outside PuzzleOptions go straight into `game`.
PuzzleOptions readHeader(SaveGameReader& reader, SavedClassicGame& game) {
    PuzzleOptions options;
    reader.playMode(savegame::kClassicPlayMode);
    options.backgroundIndex = reader.backgroundIndex();
    game.showAllPieces = reader.flag("show-all-pieces");
    options.pieceSize = reader.pieceSize();
    options.pieceShape = reader.pieceShape();
    options.seed = reader.anyNumber();
    game.elapsedMs = reader.elapsedMs();
    options.rotation = reader.flag("rotation");
    // Needs the piece size already stored in `options`, because the grid it gives sets the upper
    // limit.
    options.extraBorderIndex = reader.extraBorderIndex(options);
    options.decoys = reader.flag("decoys");
    setGridFromPieceSize(options);
    return options;
}

// Needs at least one piece, as the iterators are dereferenced unconditionally; readGroup ensures
// this with its lower count limit of 1. Pieces at x -300 and 510 span 810 pixels, more than the
// 800 allowed, and the file is refused.
void checkSpread(SaveGameReader& reader, const std::vector<SavedPiece>& pieces) {
    const auto [left, right] = std::minmax_element(
        pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(
        pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    const int width = right->x - left->x;
    const int height = bottom->y - top->y;
    if (reader.good() && std::max(width, height) > SaveGameReader::kGroupSpan) {
        reader.refuse("a group's pieces spread over " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels");
    }
}

void readGroup(SaveGameReader& reader, PieceIds& ids, SavedClassicGroup& group) {
    group.rotation = reader.number("rotation", 0, 3);
    group.x = reader.position("group x");
    group.y = reader.position("group y");
    group.inDrawer = reader.flag("in-drawer");
    if (group.inDrawer) {
        group.drawer = reader.number("drawer", savegame::kLeftDrawer, savegame::kToolsDrawer);
    }
    // A group needs its first piece; more pieces than the puzzle has cannot be.
    const int pieceCount = reader.number("group piece count", 1, ids.total());
    group.placed = reader.flag("placed");
    // A refused count still comes back as the raw number, so good() is what keeps a damaged count
    // from driving this loop.
    for (int i = 0; reader.good() && i < pieceCount; ++i) {
        SavedPiece& piece = group.pieces.emplace_back();
        piece.id = reader.anyNumber();
        piece.x = reader.position("piece x");
        piece.y = reader.position("piece y");
        piece.decoy = reader.flag("decoy");
        // The id is checked last because the decoy flag, which follows it in the file, decides
        // which range of ids applies.
        ids.take(reader, piece.id, piece.decoy);
    }
    if (reader.good()) {
        checkSpread(reader, group.pieces);
    }
}

} // namespace

bool writeClassicSaveGame(BinaryFile& file, const std::string& path, const SavedClassicGame& game) {
    if (!file.open(path, BinaryFile::kWrite)) {
        return false;
    }
    const PuzzleOptions& options = game.options;
    file.writeInt32(savegame::kClassicPlayMode);
    file.writeInt32(options.backgroundIndex);
    file.writeFlag(game.showAllPieces);
    file.writeInt32(options.pieceSize);
    file.writeInt32(options.pieceShape);
    file.writeInt32(options.seed);
    file.writeInt32(game.elapsedMs);
    file.writeFlag(options.rotation);
    file.writeInt32(options.extraBorderIndex);
    file.writeFlag(options.decoys);
    file.writeInt32(static_cast<int>(game.groups.size()));
    for (const SavedClassicGroup& group : game.groups) {
        writeGroup(file, group);
    }
    // Failures of single writes are not tested above; they surface here as false, with the old
    // file left in place.
    return file.close();
}

std::optional<SavedClassicGame> readClassicSaveGame(BinaryFile& file, const std::string& path) {
    return readWholeSaveGame<SavedClassicGame>(
        file, path, [](SaveGameReader& reader, SavedClassicGame& game) {
            game.options = readHeader(reader, game);
            PieceIds ids(game.options);
            // Each group names at least one piece and no id comes twice, so there cannot be more
            // groups than ids.
            const int groupCount = reader.number("group count", 0, ids.total());
            for (int i = 0; reader.good() && i < groupCount; ++i) {
                readGroup(reader, ids, game.groups.emplace_back());
            }
        });
}
