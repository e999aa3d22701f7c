/*
 * Reads the short header of a save game from good, damaged and absent files, and checks that it is
 * given only when the mode word is known and the whole file would be accepted.
 */
#include "game/jigsaw/savegame/SaveGameHeader.h"

#include "tests/game/jigsaw/savegame/TinySaveGames.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct HeaderCase {
    const char* what;
    std::optional<std::string> bytes; // none: no file
    std::optional<SaveHeader> header;
};

TEST(SaveGameHeader, TheHeaderComesOnlyFromASaveGameTheRestoreWouldTake) {
    // The last row sets the first group's quarter turns, at offset 35, to 9. The header's 35 bytes
    // are untouched, so only a check of the body can refuse it.
    const HeaderCase cases[] = {
        {"classic", tinyClassicBytes(), SaveHeader{2, 4, 5}},
        {"express", tinyExpressBytes(), SaveHeader{1, 4, 2}},
        {"a missing file", std::nullopt, std::nullopt},
        {"an empty file", std::string(), std::nullopt},
        {"mode 0", withInt32At(tinyClassicBytes(), 0, 0), std::nullopt},
        {"mode 3", withInt32At(tinyExpressBytes(), 0, 3), std::nullopt},
        {"express bytes under the classic word", withInt32At(tinyExpressBytes(), 0, 2),
         std::nullopt},
        {"a classic game whose body is damaged", withInt32At(tinyClassicBytes(), 35, 9),
         std::nullopt},
    };
    ScratchFolder scratch;
    BinaryFile file;
    for (const HeaderCase& c : cases) {
        const std::string path = (scratch / (std::string(c.what) + ".sav")).string();
        if (c.bytes) {
            writeWholeFile(path, *c.bytes);
        }
        const std::optional<SaveHeader> header = readSaveHeader(file, path);
        // Must stop the test on a mismatch, since c.header is dereferenced below.
        ASSERT_EQ(header.has_value(), c.header.has_value()) << c.what;
        if (header) {
            EXPECT_EQ(header->playMode, c.header->playMode) << c.what;
            EXPECT_EQ(header->pieceSize, c.header->pieceSize) << c.what;
            EXPECT_EQ(header->pieceShape, c.header->pieceShape) << c.what;
        }
        // The one file object serves all rows, so it has to be closed after a refusal too.
        EXPECT_FALSE(file.isOpen()) << c.what;
    }
}

} // namespace
