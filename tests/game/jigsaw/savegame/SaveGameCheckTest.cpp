/*
 * Damages two good save games by changing values or adding and cutting bytes, and checks that the
 * classic and express readers refuse what the puzzle cannot hold and still take values on the
 * allowed edge. Each table row carries the complete bytes of one file; the fixture writes them to
 * a scratch file, reads them back and counts the log messages raised meanwhile. The last test cuts
 * both files at each shorter length. The offsets are positions in the byte lists of the tiny save
 * games, so a change of layout moves them.
 */
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "platform/system/Log.h"
#include "tests/game/jigsaw/savegame/TinySaveGames.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One change to a good save game, and whether the reader must still take it.
struct Damage {
    const char* what;
    std::string bytes;
    bool accepted;
};

// Reads save games written from bytes and counts what the reader reports.
class SaveGameCheckTest : public testing::Test {
protected:
    // The sink holds a pointer to this fixture, so TearDown must replace it before the fixture is
    // destroyed.
    void SetUp() override {
        platform::setLogSink([this](std::string_view) { ++reports; });
    }
    void TearDown() override { platform::setLogSink({}); }

    // Read is either reader function: it takes the shared BinaryFile and a path, and its result
    // converts to bool. The rows reuse one path and one file object, so a refused file must not
    // spoil the read after it.
    template <typename Read>
    void expectEachJudged(const std::vector<Damage>& cases, Read read) {
        const std::string path = (scratch / "damaged.sav").string();
        for (const Damage& c : cases) {
            writeWholeFile(path, c.bytes);
            // Reset after the write and just before the read, so that the count belongs to this
            // row's read alone.
            reports = 0;
            EXPECT_EQ(bool(read(file, path)), c.accepted) << c.what;
            // A reader that refuses in silence fails here, and so does one that reports the same
            // refusal twice.
            EXPECT_EQ(reports, c.accepted ? 0 : 1) << c.what << ": one report a refusal";
        }
    }

    ScratchFolder scratch;
    BinaryFile file;
    int reports = 0;
};

TEST_F(SaveGameCheckTest, TheClassicReaderChecksEveryValueAgainstThePuzzle) {
    // The 6 x 5 grid sets the limits: piece ids 0 to 29, and decoy ids from 30 - 500 = -470 up to
    // -451, so -450 is refused. With piece size 1 decoys would start at 108 - 500 = -392, which
    // leaves the file's own decoy -470 out of range. The group without pieces also loses bytes 53
    // to 78, its two records of 13 bytes, so that the next group follows directly. The piece named
    // again in another group has its decoy byte cleared too, so that its repeated id 1 is at fault
    // and not the mark.
    const std::string good = tinyClassicBytes();
    // Offsets: the header's fields at 0 to 31; the first group at 35 with its pieces at 53 and
    // 66; the second group (in a drawer) at 79 with its drawer at 92 and its piece at 101.
    const std::vector<Damage> cases = {
        {"the file as written", good, true},
        {"the express mode word", withInt32At(good, 0, 1), false},
        {"mode 3", withInt32At(good, 0, 3), false},
        {"the last background", withInt32At(good, 4, 8), true},
        {"a background past the last", withInt32At(good, 4, 9), false},
        {"a background below the default", withInt32At(good, 4, -2), false},
        {"a show-all byte of 2", withByteAt(good, 8, 2), false},
        {"piece size 0, no grid", withInt32At(good, 9, 0), false},
        {"piece size 5", withInt32At(good, 9, 5), false},
        {"piece size 1, whose decoys start at 108 - 500", withInt32At(good, 9, 1), false},
        {"shape 1", withInt32At(good, 13, 1), false},
        {"shape 2", withInt32At(good, 13, 2), true},
        {"a negative play time", withInt32At(good, 21, -1), false},
        {"a rotation byte of 255", withByteAt(good, 25, 255), false},
        {"the last extra-border line of a 6 x 5 grid", withInt32At(good, 26, 4), true},
        {"an extra-border line past the grid", withInt32At(good, 26, 5), false},
        {"a negative extra-border line", withInt32At(good, 26, -1), false},
        {"a decoy in a puzzle without decoys", withByteAt(good, 30, 0), false},
        {"a group count past the pieces", withInt32At(good, 31, 0x7FFFFFFF), false},
        {"a negative group count", withInt32At(good, 31, -1), false},
        {"a group at the reach of a place", withInt32At(good, 39, 2048), true},
        {"a group past it", withInt32At(good, 39, 2049), false},
        {"a group past it upwards", withInt32At(good, 43, -2049), false},
        {"a piece at the reach within its group", withInt32At(good, 105, -2048), true},
        {"a piece past it", withInt32At(good, 109, 0x7FFFFFFF), false},
        {"a group's pieces a screen's width apart", withInt32At(good, 70, 800), true},
        {"a group's pieces farther apart", withInt32At(good, 70, 801), false},
        {"a group's pieces farther apart upwards", withInt32At(good, 74, -801), false},
        {"four quarter turns", withInt32At(good, 35, 4), false},
        {"a negative turn", withInt32At(good, 35, -1), false},
        {"an in-drawer byte of 2", withByteAt(good, 47, 2), false},
        {"a group without pieces", withInt32At(good.substr(0, 53) + good.substr(79), 48, 0), false},
        {"more pieces than the puzzle has", withInt32At(good, 48, 1000), false},
        {"a placed byte of 7", withByteAt(good, 52, 7), false},
        {"the last piece id", withInt32At(good, 66, 29), true},
        {"a piece id past the grid", withInt32At(good, 66, 30), false},
        {"a negative piece id", withInt32At(good, 66, -1), false},
        {"a piece named twice in its group", withInt32At(good, 66, 0), false},
        {"a piece of another group named again", withInt32At(withByteAt(good, 113, 0), 101, 1),
         false},
        {"a real piece marked as a decoy", withByteAt(good, 65, 1), false},
        {"a decoy id marked as a real piece", withByteAt(good, 113, 0), false},
        {"the last decoy a 6 x 5 grid can have", withInt32At(good, 101, 30 - 500 + 19), true},
        {"a decoy past the inner cells", withInt32At(good, 101, 30 - 500 + 20), false},
        {"the drawer on the right", withInt32At(good, 92, 1), true},
        {"drawer 3", withInt32At(good, 92, 3), false},
        {"a negative drawer", withInt32At(good, 92, -1), false},
        {"a byte after the last record", good + '\0', false},
    };
    expectEachJudged(cases, readClassicSaveGame);
}

TEST_F(SaveGameCheckTest, TheExpressReaderChecksEveryValueAgainstThePuzzle) {
    // Piece 7 is placed and piece 12 waits in the row, so a 7 written at 99 puts one piece in both
    // lists, and a 7 at 75 puts it in two groups. Offset 54 is the x of piece 7 within a group at
    // x 300: 0x7FFFFFFE + 300 does not fit in a 32-bit int, so the refusal must not depend on that
    // sum.
    const std::string good = tinyExpressBytes();
    // Offsets: the header's fields at 0 to 33; groups at 37 and 62 with their piece ids at 50
    // and 75; the placed list at 87 and the row at 95.
    const std::vector<Damage> cases = {
        {"the file as written", good, true},
        {"the classic mode word", withInt32At(good, 0, 2), false},
        {"piece size 7", withInt32At(good, 8, 7), false},
        {"shape 0", withInt32At(good, 12, 0), false},
        {"no hints left", withInt32At(good, 16, 0), true},
        {"four hints", withInt32At(good, 16, 4), false},
        {"negative hints", withInt32At(good, 16, -1), false},
        {"a rotation byte of 2", withByteAt(good, 28, 2), false},
        {"an extra-border line past the grid", withInt32At(good, 29, 5), false},
        {"more groups than pieces", withInt32At(good, 33, 31), false},
        {"a turned group", withInt32At(good, 37, 3), true},
        {"five quarter turns", withInt32At(good, 37, 5), false},
        {"a group at the reach of a place", withInt32At(good, 70, -2048), true},
        {"a group past it", withInt32At(good, 41, 2049), false},
        {"a piece at the reach within its group", withInt32At(good, 83, 2048), true},
        {"a piece so far from its group that the sum overflows", withInt32At(good, 54, 0x7FFFFFFE),
         false},
        {"a placed byte of 2", withByteAt(good, 49, 2), false},
        {"a group piece past the grid", withInt32At(good, 75, 30), false},
        {"one piece in two groups", withInt32At(good, 75, 7), false},
        {"a placed count past the pieces", withInt32At(good, 87, 31), false},
        {"a negative placed count", withInt32At(good, 87, -1), false},
        {"a placed piece past the grid", withInt32At(good, 91, 30), false},
        {"a piece both placed and in the row", withInt32At(good, 99, 7), false},
        {"a negative row count", withInt32At(good, 95, -1), false},
        {"a row piece below 0", withInt32At(good, 99, -1), false},
        {"a byte after the last record", good + '\x01', false},
    };
    expectEachJudged(cases, readExpressSaveGame);
}

// Reading stops at the first read that runs short: no cut-off file, however far it gets,
// gives a save game.
TEST_F(SaveGameCheckTest, EveryShortenedFileIsNoSaveGame) {
    std::vector<Damage> cases;
    for (const std::string& whole : {tinyClassicBytes(), tinyExpressBytes()}) {
        // The complete length is left out because that file is good. The loops give 114 + 103 =
        // 217 files, the first of each kind empty.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            cases.push_back({"shortened", whole.substr(0, length), false});
        }
    }
    const std::string path = (scratch / "short.sav").string();
    for (const Damage& c : cases) {
        writeWholeFile(path, c.bytes);
        // Each cut goes to both readers, so a shortened file of one mode must not pass as the
        // other either.
        EXPECT_FALSE(readClassicSaveGame(file, path)) << c.bytes.size() << " bytes";
        EXPECT_FALSE(readExpressSaveGame(file, path)) << c.bytes.size() << " bytes";
    }
}

} // namespace
