#include "tests/game/jigsaw/savegame/TinySaveGames.h"

namespace {

std::string bytesOf(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

SavedClassicGame tinyClassicGame() {
    SavedClassicGame game;
    game.options.backgroundIndex = 2;
    game.options.pieceSize = 4;
    game.options.pieceShape = 5;
    game.options.seed = 0x12345678;
    game.options.rotation = true;
    game.options.extraBorderIndex = 3;
    game.options.decoys = true;
    setGridFromPieceSize(game.options);
    game.showAllPieces = true;
    game.elapsedMs = 61000;
    game.groups = {
        {1, 100, -20, false, 0, false, {{0, 0, 0, false}, {1, 90, 0, false}}},
        {3, 5, 7, true, savegame::kToolsDrawer, false, {{30 - 500, 0, 0, true}}},
    };
    return game;
}

std::string tinyClassicBytes() {
    return bytesOf({
        0x02, 0x00, 0x00, 0x00, //  0 play mode: classic
        0x02, 0x00, 0x00, 0x00, //  4 background 2
        0x01,                   //  8 show all pieces
        0x04, 0x00, 0x00, 0x00, //  9 piece size 4
        0x05, 0x00, 0x00, 0x00, // 13 shape 5
        0x78, 0x56, 0x34, 0x12, // 17 seed 0x12345678
        0x48, 0xEE, 0x00, 0x00, // 21 61000 ms
        0x01,                   // 25 rotation
        0x03, 0x00, 0x00, 0x00, // 26 extra-border index 3
        0x01,                   // 30 decoys
        0x02, 0x00, 0x00, 0x00, // 31 two groups
        // 35: the first group
        0x01, 0x00, 0x00, 0x00, // 35 one quarter turn
        0x64, 0x00, 0x00, 0x00, // 39 x 100
        0xEC, 0xFF, 0xFF, 0xFF, // 43 y -20
        0x00,                   // 47 not in a drawer
        0x02, 0x00, 0x00, 0x00, // 48 two pieces
        0x00,                   // 52 not placed
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 53 piece 0
        0x01, 0x00, 0x00, 0x00, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 66 piece 1
        // 79: the second group
        0x03, 0x00, 0x00, 0x00, // 79 three quarter turns
        0x05, 0x00, 0x00, 0x00, // 83 x 5
        0x07, 0x00, 0x00, 0x00, // 87 y 7
        0x01,                   // 91 in a drawer
        0x02, 0x00, 0x00, 0x00, // 92 the tools drawer
        0x01, 0x00, 0x00, 0x00, // 96 one piece
        0x00,                   // 100 not placed
        0x2A, 0xFE, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 101 id -470
        0x01,                                                                   // 113 a decoy
    });
}

SavedExpressGame tinyExpressGame() {
    SavedExpressGame game;
    game.options.backgroundIndex = -1;
    game.options.pieceSize = 4;
    game.options.pieceShape = 2;
    game.options.seed = 7;
    setGridFromPieceSize(game.options);
    game.hintsLeft = 2;
    game.elapsedMs = 754000;
    game.groups = {
        {0, 300, 200, true, {7, 0, 0, false}},
        {0, 40, 500, false, {12, 0, 0, false}},
    };
    game.placedPieces = {7};
    game.rowPieces = {12};
    return game;
}

std::string tinyExpressBytes() {
    return bytesOf({
        0x01, 0x00, 0x00, 0x00, //  0 play mode: express
        0xFF, 0xFF, 0xFF, 0xFF, //  4 the default background
        0x04, 0x00, 0x00, 0x00, //  8 piece size 4
        0x02, 0x00, 0x00, 0x00, // 12 shape 2
        0x02, 0x00, 0x00, 0x00, // 16 two hints left
        0x07, 0x00, 0x00, 0x00, // 20 seed 7
        0x50, 0x81, 0x0B, 0x00, // 24 754000 ms (12:34)
        0x00,                   // 28 no rotation
        0x00, 0x00, 0x00, 0x00, // 29 no extra border
        0x02, 0x00, 0x00, 0x00, // 33 two groups
        0x00, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, // 37 at 300, 200
        0x01,                                                                   // 49 placed
        0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 50 piece 7
        0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00, // 62 at 40, 500
        0x00,                                                                   // 74 loose
        0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 75 piece 12
        0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, // 87 placed: piece 7
        0x01, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, // 95 the row: piece 12
    });
}

std::string withInt32At(std::string bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string withByteAt(std::string bytes, std::size_t offset, std::uint8_t value) {
    bytes.at(offset) = static_cast<char>(value);
    return bytes;
}
