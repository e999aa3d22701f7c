/*
 * Covers reading files from disk and from a zip archive, plain or scrambled, together with the
 * path helpers, the scrambler and the logger. A load normalises the name, adds ".!" in the
 * scrambled modes, looks in the archive in the archive modes and otherwise, or after a miss, reads
 * the disk. The fixtures give each test a scratch data folder, and ArchiveTest adds a zip whose
 * entries are damaged on purpose. FileSystem is a singleton, so it must be created before a load
 * and is released after each test.
 */
#include "framework/core/files/FileSystem.h"

#include "framework/core/files/FilePaths.h"
#include "framework/core/files/Scrambler.h"
#include "framework/core/objects/Buffer.h"
#include "framework/core/objects/Logger.h"
#include "platform/Paths.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

// Works on its own copy, so the caller's bytes stay as they were. Scrambling is its own inverse,
// so the same call would also restore the text.
std::string scrambled(std::string bytes) {
    scrambleBuffer(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// The length is passed along, so zero bytes inside the data do not cut the result short.
std::string contents(const Buffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool stored = false; // kept uncompressed, so the test can find and damage its bytes
};

// The ASSERT macros return from the function they stand in, which is why this one returns void. A
// failure ends the writing here but does not by itself stop the calling test.
void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        // Method 0 stores the bytes as they are, and Z_DEFLATED compresses them. Tests that search
        // the zip for an entry's text need the stored form.
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, entry.stored ? 0 : Z_DEFLATED,
                                      entry.stored ? 0 : Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(
            zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())),
            ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, without which the file cannot be opened as an archive.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

class FileSystemTest : public ::testing::Test {
protected:
    void TearDown() override { FileSystem::releaseInstance(); }

    // True when the load failed (the file system's own convention).
    bool load(const std::string& name, int mode) {
        return FileSystem::get()->loadFile(name, buffer, mode);
    }

    ScratchFolder scratch;
    // Needs the scratch path, so it must stay below scratch: members are initialised in
    // declaration order.
    DataFolderHere data{scratch.path()};
    Buffer buffer;
};

TEST_F(FileSystemTest, EachModeReadsItsOwnStoredFileFromDisk) {
    // The two files differ in content, so the bytes that come back tell which of them a mode has
    // read.
    writeWholeFile(scratch / "menu.xml", "plain bytes");
    writeWholeFile(scratch / "menu.xml.!", scrambled("secret bytes"));
    FileSystem::create("", kModePlainFile);

    struct Case {
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        {kModePlainFile, "plain bytes"},
        {kModeArchive, "plain bytes"}, // no archive: the disk file
        {kModeScrambledFile, "secret bytes"},
        {kModeScrambledArchive, "secret bytes"},
    };
    for (const Case& c : cases) {
        // Cleared each time, because a failed load would leave the previous case's bytes in place.
        buffer.clear();
        EXPECT_FALSE(load("menu.xml", c.mode)) << c.mode;
        EXPECT_EQ(contents(buffer), c.expected) << c.mode;
    }

    // kModeDefault stands for whatever mode the file system is set to, so this load now looks for
    // "menu.xml.!".
    FileSystem::get()->setMode(kModeScrambledFile);
    EXPECT_FALSE(load("menu.xml", kModeDefault));
    EXPECT_EQ(contents(buffer), "secret bytes");
}

TEST_F(FileSystemTest, AScrambledFileWrittenByEarlierCopiesStillReads) {
    // A small player file as the game stores it scrambled, its bytes pinned: whatever changes
    // the scramble table makes every scrambled file on a player's disk unreadable.
    const std::uint8_t stored[] = {0x62, 0x5B, 0x6B, 0x3B, 0x21, 0x62, 0x74, 0x4F, 0x06, 0x79, 0x09,
                                   0x0C, 0x76, 0x43, 0x29, 0x5D, 0x58, 0x43, 0x71, 0x51, 0x25, 0x38,
                                   0x47, 0x2E, 0x63, 0x26, 0x1B, 0x5A, 0xC1, 0x75, 0xDC, 0x6D, 0x37,
                                   0x01, 0x0B, 0x4D, 0x39, 0x5E, 0x21, 0x2D, 0x41};
    writeWholeFile(scratch / "p.plr.!", std::string(std::begin(stored), std::end(stored)));
    FileSystem::create("", kModeScrambledFile);
    EXPECT_FALSE(load("p.plr", kModeDefault));
    EXPECT_EQ(contents(buffer), "<root><String id=\"x\" value=\"\xE9t\xE9\"/></root>");
}

// The buffer is replaced only by a successful load, so callers can keep old contents as a
// fallback. An empty file counts as a failure too.
TEST_F(FileSystemTest, FailedLoadsReturnTrueAndKeepTheBuffer) {
    writeWholeFile(scratch / "empty.xml", "");
    FileSystem::create("", kModePlainFile);
    buffer.allocate(3);
    std::memcpy(buffer.data(), "old", 3);

    EXPECT_TRUE(load("missing.xml", kModePlainFile));
    EXPECT_TRUE(load("empty.xml", kModePlainFile));
    EXPECT_TRUE(load("empty.xml", kModeScrambledFile)); // looks for empty.xml.!
    EXPECT_TRUE(load("", kModePlainFile));              // the data folder itself
    EXPECT_EQ(contents(buffer), "old");
}

TEST_F(FileSystemTest, FilesAboveTheSizeLimitAreNotRead) {
    // A sparse file: its size costs no disk space.
    writeWholeFile(scratch / "huge.bin", "x");
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(scratch / "huge.bin", FileSystem::kMaxFileSize + 1);
    FileSystem::create("", kModePlainFile);
    EXPECT_TRUE(load("huge.bin", kModePlainFile));
    EXPECT_TRUE(buffer.empty());
}

TEST_F(FileSystemTest, NamesAreNormalisedBeforeLookup) {
    writeWholeFile(scratch / "images" / "title.png", "picture");
    FileSystem::create("", kModePlainFile);
    // All three spellings normalise to "images/title.png": backslashes become slashes and runs of
    // them collapse to one.
    for (const char* name : {"images\\title.png", "images//title.png", "images\\\\title.png"}) {
        buffer.clear();
        EXPECT_FALSE(load(name, kModePlainFile)) << name;
        EXPECT_EQ(contents(buffer), "picture") << name;
    }
    // An absolute name is read where it is, not in the data folder.
    EXPECT_FALSE(load((scratch / "images/title.png").string(), kModePlainFile));
}

// Runs against "data.zip", with copies on disk for only some of the damaged entries. Those with a
// copy show the fallback, and those without show a complete miss.
class ArchiveTest : public FileSystemTest {
protected:
    // The archive is written and patched first and the file system created last, so what it opens
    // is the finished, damaged file.
    void SetUp() override {
        writeZip(scratch / "data.zip",
                 {
                     {"Images/Title.png", std::string(5000, 'p') + "end"},
                     {"texts/strings.xml.!", scrambled("<root/>")},
                     {"broken.txt", "archive copy of the broken file", true},
                     {"broken-only.txt", "nothing on disk for this one", true},
                     {"oversized.txt", "size header will claim too much", true},
                     {"inflate-error.txt", std::string(4000, 'q')},
                 });
        damageCompressedData("inflate-error.txt");
        damage("archive copy of the broken file");
        damage("nothing on disk for this one");
        claimHugeSize("oversized.txt");
        writeWholeFile(scratch / "broken.txt", "disk copy");
        writeWholeFile(scratch / "oversized.txt", "disk copy of oversized");
        writeWholeFile(scratch / "only-on-disk.txt", "from disk");
        FileSystem::create("data.zip", kModeArchive);
    }

    // Flips one byte of a stored entry's data, so its CRC no longer matches.
    void damage(const std::string& storedBytes) {
        // The bytes can be found only because the entry is stored uncompressed. Flipping 0x20
        // turns the first letter "a" of "archive" into "A", which keeps the size and all offsets
        // valid, so the CRC is the only mismatch.
        std::string zip = readWholeFile(scratch / "data.zip");
        const auto at = zip.find(storedBytes);
        ASSERT_NE(at, std::string::npos);
        zip[at] ^= 0x20;
        writeWholeFile(scratch / "data.zip", zip);
    }

    // Overwrites the start of a deflated entry's data, so inflating it fails.
    void damageCompressedData(const std::string& entryName) {
        std::string zip = readWholeFile(scratch / "data.zip");
        const std::string signature("PK\x03\x04", 4);
        for (auto at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 1)) {
            // A local record has 30 fixed bytes before the name. Comparing the name also rules out
            // a signature that merely turns up inside other data.
            if (zip.compare(at + 30, entryName.size(), entryName) == 0) {
                // The extra field's length is a little-endian 16-bit number at offset 28. The data
                // starts after the name and that field: for "inflate-error.txt", 17 letters long,
                // at 30 + 17 + extra.
                const auto extra = static_cast<unsigned char>(zip[at + 28]) |
                                   static_cast<unsigned char>(zip[at + 29]) << 8;
                const std::size_t data = at + 30 + entryName.size() + extra;
                for (std::size_t i = 0; i < 4; ++i) {
                    // The lowest three bits of the first byte are now all ones, which names block
                    // type 3. Deflate reserves that type, so inflating fails at the very first
                    // block.
                    zip[data + i] = '\xFF';
                }
                writeWholeFile(scratch / "data.zip", zip);
                return;
            }
        }
        FAIL() << "no local record for " << entryName;
    }

    // Makes the central directory claim an uncompressed size of 3.75 GiB for one entry.
    void claimHugeSize(const std::string& entryName) {
        // Offset 24 holds the uncompressed size. The bytes are little-endian, 0xF0000000, or
        // 4026531840. The length 4 must be given, because the literal starts with a zero byte and
        // would otherwise yield an empty string.
        patchCentralRecord(entryName, 24, std::string("\x00\x00\x00\xF0", 4));
    }

    // Overwrites bytes of one entry's central-directory record, `offset` bytes into it.
    void patchCentralRecord(const std::string& entryName, std::size_t offset,
                            const std::string& bytes) {
        std::string zip = readWholeFile(scratch / "data.zip");
        const std::string signature("PK\x01\x02", 4);
        for (auto at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 1)) {
            // A central record has 46 fixed bytes before the name, against 30 in a local one.
            if (zip.compare(at + 46, entryName.size(), entryName) == 0) {
                // Callers patch fields with the same number of bytes, so nothing in the file moves
                // and the other records' offsets still hold.
                zip.replace(at + offset, bytes.size(), bytes);
                writeWholeFile(scratch / "data.zip", zip);
                return;
            }
        }
        FAIL() << "no central record for " << entryName;
    }
};

TEST_F(ArchiveTest, EntriesAreFoundWhateverTheLetterCase) {
    EXPECT_FALSE(load("images/TITLE.PNG", kModeArchive));
    EXPECT_EQ(contents(buffer), std::string(5000, 'p') + "end");
    // Three steps meet here: the backslash becomes a slash, ".!" is added for the scrambled mode,
    // and letter case is ignored, so the name matches "texts/strings.xml.!".
    EXPECT_FALSE(load("TEXTS\\Strings.xml", kModeScrambledArchive));
    EXPECT_EQ(contents(buffer), "<root/>");
    // The archive stays open between loads, while the entry is closed after each one.
    EXPECT_TRUE(FileSystem::get()->isArchiveOpen());
    EXPECT_FALSE(FileSystem::get()->isEntryOpen());
}

TEST_F(ArchiveTest, MissingEntriesAndArchivesFallBackToDisk) {
    EXPECT_FALSE(load("only-on-disk.txt", kModeArchive));
    EXPECT_EQ(contents(buffer), "from disk");

    FileSystem::get()->setArchiveName("no-such.zip");
    EXPECT_FALSE(load("only-on-disk.txt", kModeArchive));
    EXPECT_EQ(contents(buffer), "from disk");
    // This picture exists only in the first archive, so the miss shows that the file system has
    // stopped using it.
    EXPECT_TRUE(load("Images/Title.png", kModeArchive));
}

TEST_F(ArchiveTest, DamagedOrOversizedEntriesAreMisses) {
    EXPECT_FALSE(load("broken.txt", kModeArchive));
    EXPECT_EQ(contents(buffer), "disk copy");
    EXPECT_FALSE(load("oversized.txt", kModeArchive));
    EXPECT_EQ(contents(buffer), "disk copy of oversized");

    buffer.clear();
    // With no disk copy the load fails, and the bytes read before the CRC mismatch do not reach
    // the caller's buffer.
    EXPECT_TRUE(load("broken-only.txt", kModeArchive));
    EXPECT_TRUE(buffer.empty());
}

TEST_F(ArchiveTest, ArchiveReadsRecoverAfterReadErrors) {
    FileSystem& files = *FileSystem::get();
    // An inflate error inside an open entry closes the archive, and the entry with it.
    ASSERT_TRUE(files.locateAndOpenEntry("inflate-error.txt"));
    std::vector<char> bytes(4000);
    // A negative result signals a read error, as opposed to a count of bytes read.
    EXPECT_LT(files.read(bytes.data(), bytes.size()), 0);
    EXPECT_FALSE(files.isArchiveOpen());
    EXPECT_FALSE(files.isEntryOpen());

    // The next lookup opens the archive again and reads normally, after a CRC error too.
    for (const char* failing : {"inflate-error.txt", "broken-only.txt"}) {
        // Repeated, alternating failure and success, so that any state left behind by one failed
        // read would spoil a later round.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(load(failing, kModeArchive)) << failing;
            EXPECT_FALSE(load("Images/Title.png", kModeArchive)) << failing;
            EXPECT_EQ(buffer.size(), 5003u);
        }
    }
}

// A directory record that cannot be read once left every later lookup failing, the entries
// before it too, until the archive was opened again: a lookup or a walk that met it broke the
// archive for the rest of the run.
TEST_F(ArchiveTest, ADamagedDirectoryRecordBreaksOnlyTheEntriesFromItOn) {
    // The record's name and extra field of "oversized.txt" now claim to run past the file.
    patchCentralRecord("oversized.txt", 28, std::string("\xFF\xFF\xFF\xFF", 4));
    // Created again so that the archive is opened from the patched file.
    FileSystem::create("data.zip", kModeArchive);
    FileSystem& files = *FileSystem::get();
    // This entry comes after the damaged record and cannot be reached past it, while the title
    // picture comes before it.
    EXPECT_FALSE(files.locateEntry("inflate-error.txt"));
    EXPECT_TRUE(files.locateEntry("images/title.png"));

    bool more = files.firstEntry();
    while (more) {
        more = files.nextEntry(); // up to the damaged record
    }
    // The walk above ran into the damaged record, yet lookups of earlier entries still start
    // cleanly from the beginning.
    EXPECT_TRUE(files.locateEntry("broken.txt"));
    EXPECT_FALSE(load("Images/Title.png", kModeArchive));
    EXPECT_EQ(buffer.size(), 5003u);
}

TEST_F(ArchiveTest, EntriesCanBeWalkedAndReadStepByStep) {
    FileSystem& files = *FileSystem::get();
    std::vector<std::string> names;
    for (bool more = files.firstEntry(); more; more = files.nextEntry()) {
        names.push_back(files.getEntryInfo().name);
    }
    // The walk follows the order in which the entries were written and gives names in their
    // original letter case.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Images/Title.png", "texts/strings.xml.!", "broken.txt",
                                        "broken-only.txt", "oversized.txt", "inflate-error.txt"}));

    ASSERT_TRUE(files.locateAndOpenEntry("images/title.png"));
    EXPECT_EQ(files.getEntryInfo().uncompressedSize, 5003u);
    EXPECT_EQ(files.getEntryInfo().compressionMethod, static_cast<unsigned>(Z_DEFLATED));
    // Takes the first of 5003 bytes, which leaves the 5002 read below.
    EXPECT_EQ(files.readByte(), 'p');
    EXPECT_FALSE(files.atEntryEnd());
    std::vector<char> rest(5002);
    EXPECT_EQ(files.read(rest.data(), rest.size()), 5002);
    EXPECT_TRUE(files.atEntryEnd());
    EXPECT_TRUE(files.closeEntry());
    EXPECT_FALSE(files.locateEntry("not-there.txt"));
}

// One thread reads an archive entry while the other misses in the archive and falls back to disk.
// The file system and its open archive are shared, so one thread's lookup must not disturb the
// other's read.
TEST_F(ArchiveTest, TwoThreadsReadTheArchiveSafely) {
    const std::string picture = std::string(5000, 'p') + "end";
    // Each thread has its own buffer and its own error count, which leaves the file system as the
    // only shared state that changes.
    auto reader = [&](const char* name, const std::string& expected, int& wrong) {
        for (int i = 0; i < 200; ++i) {
            Buffer own;
            const bool failed = FileSystem::get()->loadFile(name, own, kModeDefault);
            wrong += failed || contents(own) != expected;
        }
    };
    int wrongA = 0;
    int wrongB = 0;
    // std::thread copies its arguments, so the counter has to be wrapped in std::ref for the
    // lambda to change the caller's variable.
    std::thread a(reader, "images/title.png", std::cref(picture), std::ref(wrongA));
    std::thread b(reader, "only-on-disk.txt", std::string("from disk"), std::ref(wrongB));
    // Both threads must be finished before the counters are read, and before the locals they refer
    // to go away.
    a.join();
    b.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
}

TEST(Scrambler, IsItsOwnInverseAndKeepsTopBits) {
    // Longer than 256, so the scrambler has to go round its table more than once.
    std::vector<std::uint8_t> bytes(1000);
    std::iota(bytes.begin(), bytes.end(), 0); // wraps every 256 bytes
    const std::vector<std::uint8_t> original = bytes;
    scrambleBuffer(bytes.size(), bytes.data());
    EXPECT_NE(bytes, original);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The table contains values with the top bit set, yet that bit of the data must never
        // change.
        EXPECT_EQ(bytes[i] & 0x80, original[i] & 0x80) << i;
    }
    // Byte 256 uses the same table entry as byte 0.
    EXPECT_EQ(bytes[256] ^ original[256], bytes[0] ^ original[0]);
    scrambleBuffer(bytes.size(), bytes.data());
    EXPECT_EQ(bytes, original);
}

// With 256 possible values, all of them marked as seen means that none is missing from the table.
TEST(Scrambler, TableIsAPermutation) {
    const auto& table = scrambleTable();
    std::vector<bool> seen(256);
    for (std::uint8_t entry : table) {
        seen[entry] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

TEST(Scrambler, Lcg48FollowsTheDrand48Sequence) {
    // The C library's jrand48 steps the same generator from a state given directly.
    const std::uint64_t seed = 0x12345678;
    // setSeed mixes the seed with the generator's multiplier and keeps 48 bits. For this seed the
    // state is 0x5CCD8B015, which jrand48 takes as 16-bit parts, lowest first: 0xB015, 0xCCD8,
    // 0x0005.
    const std::uint64_t state = (seed ^ 0x5DEECE66Dull) & 0xFFFFFFFFFFFFull;
    unsigned short xsubi[3] = {static_cast<unsigned short>(state),
                               static_cast<unsigned short>(state >> 16),
                               static_cast<unsigned short>(state >> 32)};
    Lcg48 generator;
    generator.setSeed(seed);
    std::uint8_t bytes[8];
    generator.nextBytes(bytes, sizeof bytes);
    for (int word = 0; word < 2; ++word) {
        // jrand48 also advances xsubi, so the second round continues the sequence. Its result is
        // signed, so it is cast to unsigned before the bytes are shifted out.
        const auto expected = static_cast<std::uint32_t>(jrand48(xsubi));
        for (int b = 0; b < 4; ++b) {
            // nextBytes delivers each 32-bit word lowest byte first.
            EXPECT_EQ(bytes[word * 4 + b], static_cast<std::uint8_t>(expected >> (8 * b)));
        }
    }
}

// A forbidden character becomes a digit between underscores, so a space gives "_0_". An underscore
// itself becomes three, which keeps a real "a_0_b" apart from an escaped "a b". Dots are escaped
// only when the whole name is "." or "..", the two that mean folders. Bytes above 0x7F pass
// through unchanged.
TEST(FilePaths, EscapeFileNameTable) {
    struct Case {
        const char* name;
        bool keepSpaces;
        const char* expected;
    };
    const Case cases[] = {
        {"Anna 2", false, "Anna_0_2"},
        {"Anna 2", true, "Anna 2"},
        {"a_b", false, "a___b"},
        {"C:\\x/y", false, "C_5__1_x_2_y"},
        {"*|?\"<>", false, "_3__4__6__7__8__9_"},
        {"Zoe99", false, "Zoe99"},
        {"caf\xE9", false, "caf\xE9"},
        {".", false, "_._"},
        {"..", false, "_.__._"},
        {"...", false, "..."},
        {".hidden", false, ".hidden"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeFileName(c.name, c.keepSpaces), c.expected) << c.name;
    }
}

// normalisePath changes its argument in place and keeps a leading slash. normaliseResourcePath
// returns a new string and strips that slash, so the result is relative to the data folder.
TEST(FilePaths, NormalisingPaths) {
    std::string path = "a\\\\b//c\\d";
    normalisePath(path);
    EXPECT_EQ(path, "a/b/c/d");
    path = "////";
    normalisePath(path);
    EXPECT_EQ(path, "/");
    EXPECT_EQ(normaliseResourcePath("\\images\\x.png"), "images/x.png");
    EXPECT_EQ(normaliseResourcePath("images/x.png"), "images/x.png");
}

TEST(FilePaths, StoredFileNameFollowsTheMode) {
    // kModeDefault is resolved through the file system's current mode, so an instance has to
    // exist. An explicit mode overrides it, as the last check shows. With no fixture here, the
    // test releases the instance itself.
    FileSystem::create("", kModePlainFile);
    EXPECT_EQ(storedFileName(kModeDefault, "p.plr"), "p.plr");
    EXPECT_EQ(storedFileName(kModeScrambledFile, "p.plr"), "p.plr.!");
    FileSystem::get()->setMode(kModeScrambledArchive);
    EXPECT_EQ(storedFileName(kModeDefault, "p.plr"), "p.plr.!");
    EXPECT_EQ(storedFileName(kModeArchive, "p.plr"), "p.plr");
    FileSystem::releaseInstance();
}

// Both separators work in one path, and missing levels are created from the top down.
TEST(FilePaths, MakeDirectoryPathCreatesEveryLevelInTheUserFolder) {
    ScratchFolder scratch;
    makeDirectoryPath("savegames\\Anna/puzzles");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "savegames/Anna/puzzles"));
    writeWholeFile(scratch / "savegames/Anna/puzzles/keep.sav", "x");
    // Repeating the call on an existing path must leave its contents alone.
    makeDirectoryPath("savegames/Anna/puzzles");
    EXPECT_EQ(readWholeFile(scratch / "savegames/Anna/puzzles/keep.sav"), "x");
}

} // namespace

namespace {

TEST(Logger, MakesTheLogFolderInTheUserFolder) {
    ScratchFolder scratch;
    // The first call creates the logger with its level, target and file, so the scratch folder
    // must already be set up. Later calls ignore their arguments and return the same object, so
    // this test relies on being the first caller in its process.
    const Logger& logger = Logger::instance(0, 2);
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "log"));
    EXPECT_EQ(logger.level(), 0);
    EXPECT_EQ(logger.target(), 2);
    const std::filesystem::path name(logger.fileName());
    EXPECT_EQ(name.parent_path(), scratch / "log");
    EXPECT_EQ(name.extension(), ".log");
    EXPECT_EQ(&Logger::instance(5, 5), &logger);
}

} // namespace
