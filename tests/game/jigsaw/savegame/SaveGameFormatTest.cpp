/*
 * Pins down the save file layout from both sides. The writers must produce the handmade bytes of
 * the tiny games, and the readers must turn those bytes back into the same games, compared through
 * describe(), which flattens a game into one line of text. Further tests cover the options a file
 * does not carry, and sizes, where saveGameSize, the written file and a sum worked out by hand
 * have to agree.
 */
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "tests/game/jigsaw/savegame/TinySaveGames.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every field of a description in one line, so that a difference shows where it is.
std::string describe(const PuzzleOptions& o) {
    std::ostringstream out;
    out << "grid " << o.columns << "x" << o.rows << " size " << o.pieceSize << " shape "
        << o.pieceShape << " rotation " << o.rotation << " border " << o.extraBorder << "/"
        << o.extraBorderIndex << " decoys " << o.decoys << " background " << o.backgroundIndex
        << " seed " << o.seed;
    return out.str();
}

// The decoy mark appears only when set, so a lost flag shortens the text and the comparison fails.
std::string describe(const SavedPiece& p) {
    std::ostringstream out;
    out << "[" << p.id << " " << p.x << "," << p.y << (p.decoy ? " decoy" : "") << "]";
    return out.str();
}

std::string describe(const SavedClassicGame& game) {
    std::ostringstream out;
    out << describe(game.options) << " all " << game.showAllPieces << " " << game.elapsedMs << "ms";
    for (const SavedClassicGroup& g : game.groups) {
        out << " {" << g.rotation << " " << g.x << "," << g.y << " drawer " << g.inDrawer << "/"
            << g.drawer << " placed " << g.placed;
        for (const SavedPiece& p : g.pieces) {
            out << " " << describe(p);
        }
        out << "}";
    }
    return out.str();
}

// Groups, placed ids and row ids are printed in stored order, so a reader that reorders them fails
// the comparison as well.
std::string describe(const SavedExpressGame& game) {
    std::ostringstream out;
    out << describe(game.options) << " hints " << game.hintsLeft << " " << game.elapsedMs << "ms";
    for (const SavedExpressGroup& g : game.groups) {
        out << " {" << g.rotation << " " << g.x << "," << g.y << " placed " << g.placed << " "
            << describe(g.piece) << "}";
    }
    out << " placed";
    for (int id : game.placedPieces) {
        out << " " << id;
    }
    out << " row";
    for (int id : game.rowPieces) {
        out << " " << id;
    }
    return out.str();
}

class SaveGameFormatTest : public testing::Test {
protected:
    std::string path(const char* name) const { return (scratch / name).string(); }

    ScratchFolder scratch;
    BinaryFile file;
};

TEST_F(SaveGameFormatTest, AClassicGameIsWrittenByteForByteAndReadBack) {
    ASSERT_TRUE(writeClassicSaveGame(file, path("c.sav"), tinyClassicGame()));
    EXPECT_EQ(readWholeFile(path("c.sav")), tinyClassicBytes());
    EXPECT_EQ(saveGameSize(tinyClassicGame()), 114);

    // The read starts from the handmade bytes and not from the file just written, so a mistake
    // shared by writer and reader cannot hide.
    writeWholeFile(path("hand.sav"), tinyClassicBytes());
    const auto read = readClassicSaveGame(file, path("hand.sav"));
    ASSERT_TRUE(read);
    EXPECT_EQ(describe(*read), describe(tinyClassicGame()));
    EXPECT_FALSE(file.isOpen());
}

TEST_F(SaveGameFormatTest, AnExpressGameIsWrittenByteForByteAndReadBack) {
    ASSERT_TRUE(writeExpressSaveGame(file, path("e.sav"), tinyExpressGame()));
    EXPECT_EQ(readWholeFile(path("e.sav")), tinyExpressBytes());
    EXPECT_EQ(saveGameSize(tinyExpressGame()), 103);

    writeWholeFile(path("hand.sav"), tinyExpressBytes());
    const auto read = readExpressSaveGame(file, path("hand.sav"));
    ASSERT_TRUE(read);
    EXPECT_EQ(describe(*read), describe(tinyExpressGame()));
    EXPECT_FALSE(file.isOpen());
}

TEST_F(SaveGameFormatTest, AMissingSaveGameIsNoSaveGame) {
    EXPECT_FALSE(readClassicSaveGame(file, path("none.sav")));
    EXPECT_FALSE(readExpressSaveGame(file, path("none.sav")));
}

TEST_F(SaveGameFormatTest, WhatASaveGameDoesNotStoreIsLeftToThePuzzle) {
    writeWholeFile(path("c.sav"), tinyClassicBytes());
    // Starts with values unlike the file's: piece size 1 must become 4 and the grid 6x5, while
    // extraBorder must survive. The seed in the expected text, 305419896, is 0x12345678 in
    // decimal.
    PuzzleOptions screen;
    screen.extraBorder = true; // from the puzzle's own options, not the file
    screen.pieceSize = 1;
    applySavedOptions(*readClassicSaveGame(file, path("c.sav")), screen);
    EXPECT_TRUE(screen.extraBorder);
    EXPECT_EQ(describe(screen), "grid 6x5 size 4 shape 5 rotation 1 border 1/3 decoys 1 "
                                "background 2 seed 305419896");

    writeWholeFile(path("e.sav"), tinyExpressBytes());
    screen.decoys = true; // an express save game holds no decoy flag
    // The same options are used again, so extraBorder is still set from above, while the rotation
    // and the border index 3 of the classic game have to give way to the express file's zeros.
    applySavedOptions(*readExpressSaveGame(file, path("e.sav")), screen);
    EXPECT_EQ(describe(screen), "grid 6x5 size 4 shape 2 rotation 0 border 1/0 decoys 1 "
                                "background -1 seed 7");
}

// A classic group of P pieces takes 18 + 13 x P bytes, 4 more in a drawer; an express game
// of 30 pieces with 5 placed and 4 in the row takes 37 + 30 x 25 + 4 + 20 + 4 + 16 bytes.
TEST_F(SaveGameFormatTest, TheFileSizeFollowsTheCounts) {
    struct GroupShape {
        int pieces;
        bool inDrawer;
    };
    struct SizeCase {
        std::vector<GroupShape> groups;
        int size;
    };
    // The 35 bytes are the header with its group count. In the last row the groups add 18 + 2 x 13
    // = 44, 18 + 4 + 3 x 13 = 61 and 18 + 13 = 31, which makes 171.
    const SizeCase cases[] = {
        {{}, 35},
        {{{1, false}}, 35 + 31},
        {{{1, true}}, 35 + 35},
        {{{30, false}}, 35 + 18 + 390},
        {{{2, false}, {3, true}, {1, false}}, 35 + 44 + 61 + 31},
    };
    for (const SizeCase& c : cases) {
        SavedClassicGame game = tinyClassicGame();
        game.groups.clear();
        // Runs on across the groups, since the reader refuses a piece named twice; the largest row
        // uses ids 0 to 29, all the puzzle has.
        int nextId = 0;
        for (const GroupShape& shape : c.groups) {
            SavedClassicGroup& group = game.groups.emplace_back();
            group.inDrawer = shape.inDrawer;
            for (int i = 0; i < shape.pieces; ++i) {
                group.pieces.push_back({nextId++, 0, 0, false});
            }
        }
        EXPECT_EQ(saveGameSize(game), c.size) << c.groups.size() << " groups";
        ASSERT_TRUE(writeClassicSaveGame(file, path("size.sav"), game));
        EXPECT_EQ(readWholeFile(path("size.sav")).size(), std::size_t(c.size));
        EXPECT_TRUE(readClassicSaveGame(file, path("size.sav")));
    }

    SavedExpressGame express = tinyExpressGame();
    express.groups.clear();
    for (int id = 0; id < 30; ++id) {
        express.groups.push_back({0, id, id, id < 5, {id, 0, 0, false}});
    }
    express.placedPieces = {0, 1, 2, 3, 4};
    // Pieces 6 to 9 are not among the placed ones, because a piece in both lists is refused. The
    // falling order shows that the row is not sorted on the way.
    express.rowPieces = {9, 8, 7, 6};
    EXPECT_EQ(saveGameSize(express), 831);
    ASSERT_TRUE(writeExpressSaveGame(file, path("831.sav"), express));
    EXPECT_EQ(readWholeFile(path("831.sav")).size(), 831u);
    const auto read = readExpressSaveGame(file, path("831.sav"));
    ASSERT_TRUE(read);
    EXPECT_EQ(describe(*read), describe(express));
}

} // namespace
