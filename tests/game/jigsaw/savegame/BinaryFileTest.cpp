#include "game/jigsaw/savegame/BinaryFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BinaryFileTest : public testing::Test {
protected:
    std::string path(const char* name) const { return (scratch / name).string(); }

    ScratchFolder scratch;
    BinaryFile file;
};

TEST_F(BinaryFileTest, NumbersAreLittleEndianAndEveryFieldIsCounted) {
    ASSERT_TRUE(file.open(path("a.sav"), BinaryFile::kWrite));
    file.writeInt32(-2);
    file.writeByte(0xAB);
    file.writeInt32(0x01020304);
    EXPECT_EQ(file.byteCount(), 9);
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readWholeFile(path("a.sav")), std::string("\xFE\xFF\xFF\xFF\xAB\x04\x03\x02\x01", 9));

    ASSERT_TRUE(file.open(path("a.sav"), BinaryFile::kRead));
    EXPECT_EQ(file.mode(), BinaryFile::kRead);
    EXPECT_EQ(file.name(), path("a.sav"));
    EXPECT_EQ(file.readInt32(), -2);
    EXPECT_EQ(file.readByte(), 0xAB);
    EXPECT_EQ(file.readInt32(), 0x01020304);
    EXPECT_EQ(file.byteCount(), 9);
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(file.failed());
}

// The first short read fails the file for good: a number cut off by the end is not pieced
// together from what follows it, and nothing read later counts.
TEST_F(BinaryFileTest, ReadingStopsAtTheFirstShortRead) {
    writeWholeFile(path("short.sav"), std::string("\x05\x00\x00\x00\x07\x00", 6));
    ASSERT_TRUE(file.open(path("short.sav"), BinaryFile::kRead));
    EXPECT_EQ(file.readInt32(), 5);
    EXPECT_EQ(file.readInt32(), 0);
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.readByte(), 0); // two bytes are left, but the file has failed
    EXPECT_EQ(file.byteCount(), 4);
}

TEST_F(BinaryFileTest, OpeningTwiceInARowClosesTheFirstFile) {
    ASSERT_TRUE(file.open(path("first.sav"), BinaryFile::kWrite));
    file.writeInt32(1);
    ASSERT_TRUE(file.open(path("second.sav"), BinaryFile::kWrite));
    EXPECT_EQ(file.byteCount(), 0);
    file.writeByte(2);
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readWholeFile(path("first.sav")), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(readWholeFile(path("second.sav")), "\x02");

    ASSERT_TRUE(file.open(path("first.sav"), BinaryFile::kRead));
    EXPECT_EQ(file.readByte(), 1);
    ASSERT_TRUE(file.open(path("second.sav"), BinaryFile::kRead));
    EXPECT_EQ(file.name(), path("second.sav"));
    EXPECT_EQ(file.byteCount(), 0);
    EXPECT_EQ(file.readByte(), 2);
    EXPECT_TRUE(file.atEnd());
}

TEST_F(BinaryFileTest, NothingOpensWithoutANameOrAFile) {
    EXPECT_FALSE(file.open("", BinaryFile::kRead));
    EXPECT_FALSE(file.open("", BinaryFile::kWrite));
    EXPECT_FALSE(file.open(path("missing.sav"), BinaryFile::kRead));
    EXPECT_FALSE(file.open(scratch.path().string(), BinaryFile::kRead)); // a folder
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.readInt32(), 0);
    EXPECT_TRUE(file.failed());
}

// The old save game stays whole until the new one is complete: nothing reaches the disk
// before the close, a write that cannot land leaves the old file, and a file object dropped
// while still writing writes nothing.
TEST_F(BinaryFileTest, ASaveGameIsReplacedWholeOrNotAtAll) {
    writeWholeFile(path("old.sav"), "old");
    {
        BinaryFile dropped;
        ASSERT_TRUE(dropped.open(path("old.sav"), BinaryFile::kWrite));
        dropped.writeInt32(9);
        EXPECT_EQ(readWholeFile(path("old.sav")), "old");
    }
    EXPECT_EQ(readWholeFile(path("old.sav")), "old");

    ASSERT_TRUE(file.open(path("old.sav"), BinaryFile::kWrite));
    file.readByte(); // a misuse: the file is being written
    EXPECT_FALSE(file.close());
    EXPECT_EQ(readWholeFile(path("old.sav")), "old");

    writeWholeFile(path("plain"), "a file, not a folder");
    ASSERT_TRUE(file.open(path("plain") + "/new.sav", BinaryFile::kWrite));
    file.writeByte(1);
    EXPECT_FALSE(file.close());

    ASSERT_TRUE(file.open(path("old.sav"), BinaryFile::kWrite));
    file.writeByte('n');
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readWholeFile(path("old.sav")), "n");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 2u) << "no temporary file is left beside the save game";
}

} // namespace
