/*
 * Exercises a registry-like store kept in one file, writing through its setters and reading back
 * whole keys as ordered value lists. Reads tell a key that exists without values, an empty list,
 * from one that does not exist, which has no list at all. Several tests open a second store on the
 * same file or rewrite its bytes directly, so the results depend on what is on disk rather than on
 * what a store object remembers. The rest covers refused input, failed writes and damaged files.
 */
#include "platform/files/RegistryStore.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using platform::RegistryStore;
using platform::RegistryType;
using platform::RegistryValue;

// The unused string stays empty here, and the unused number stays zero in text(), because the
// tests compare whole values.
RegistryValue number(std::string name, std::uint32_t value) {
    return RegistryValue{std::move(name), RegistryType::Number, value, {}};
}

RegistryValue text(std::string name, std::string value) {
    return RegistryValue{std::move(name), RegistryType::String, 0, std::move(value)};
}

class RegistryStoreTest : public testing::Test {
protected:
    // Must stay declared before the store: a store built without a path takes its file from this
    // folder, so the folder has to be set up first, and it is destroyed last.
    ScratchFolder scratch;
    RegistryStore store;
};

TEST_F(RegistryStoreTest, KeepsNumbersAndStringsInTheOrderTheyWereFirstSet) {
    const std::string key = "Software\\brelt\\Games\\jigsaw\\";
    ASSERT_TRUE(store.setNumber(key, "fullscreen", 1));
    // The explicit length of 6 keeps the zero byte and the "!" after it, which a plain C string
    // would lose. The byte 0xE9 is not valid UTF-8 here, so text has to be stored as raw bytes.
    ASSERT_TRUE(store.setString(key, "note", std::string("caf\xe9\0!", 6)));
    ASSERT_TRUE(store.setNumber(key, "soundvolume", 0xFFFFFFFFu));
    // Setting a known name again changes its value but not its place, so "fullscreen" stays first.
    ASSERT_TRUE(store.setNumber(key, "fullscreen", 0));

    const std::vector<RegistryValue> expected{number("fullscreen", 0),
                                              text("note", std::string("caf\xe9\0!", 6)),
                                              number("soundvolume", 0xFFFFFFFFu)};
    // A fresh store on the same file proves that the values come from disk.
    EXPECT_EQ(RegistryStore(store.file()).values(key), expected);
    EXPECT_EQ(store.file(), scratch / RegistryStore::kFileName);
}

TEST_F(RegistryStoreTest, KeysAndNamesIgnoreLetterCaseAndKeepTheirFirstSpelling) {
    ASSERT_TRUE(store.setString("Software\\brelt\\Games\\jigsaw", "Path", "first"));
    // This finds the key and the value made above: the text becomes "second", while the name stays
    // "Path".
    ASSERT_TRUE(store.setString("SOFTWARE\\Brelt\\games\\JIGSAW", "path", "second"));
    ASSERT_TRUE(store.setString("Software\\Brelt\\Games\\jigsaw\\bqv", "dgfilename", "gd.xml"));

    EXPECT_EQ(store.values("software\\BRELT\\games\\Jigsaw"),
              std::vector<RegistryValue>{text("Path", "second")});
    EXPECT_EQ(store.values("Software\\brelt\\Games\\jigsaw\\BQV"),
              std::vector<RegistryValue>{text("dgfilename", "gd.xml")});
}

TEST_F(RegistryStoreTest, KeyPathsIgnoreEmptyPartsAndParentsExistWithoutValues) {
    // The leading, doubled and trailing backslashes make empty parts, which are dropped, so this
    // is the same key as the plain path read below.
    ASSERT_TRUE(store.setNumber("\\Software\\\\brelt\\Games\\jigsaw\\", "usehints", 1));

    EXPECT_EQ(store.values("Software\\brelt\\Games\\jigsaw"),
              std::vector<RegistryValue>{number("usehints", 1)});
    // A parent exists as soon as a key below it does, so it gives an empty list rather than none.
    // The empty path is the root, which exists even when there is no file.
    EXPECT_EQ(store.values("Software\\brelt"), std::vector<RegistryValue>{});
    EXPECT_EQ(store.values(""), std::vector<RegistryValue>{});
    // A key is not the parent of a key whose last part merely starts with its name.
    EXPECT_FALSE(store.values("Software\\brelt\\Games\\jig").has_value());
    EXPECT_FALSE(store.values("Software\\other").has_value());
}

TEST_F(RegistryStoreTest, AMissingFileIsAnEmptyStore) {
    EXPECT_FALSE(store.values("Software").has_value());
    EXPECT_EQ(store.values(""), std::vector<RegistryValue>{});
}

TEST_F(RegistryStoreTest, TwoStoresOnOneFileDoNotUndoEachOther) {
    RegistryStore other;
    ASSERT_TRUE(store.setNumber("Settings", "musicvolume", 84));
    ASSERT_TRUE(other.setString("Usage", "dgfilename", "gd.xml"));
    // This store last wrote before the other one did. Writing from a remembered copy would drop
    // the "Usage" key, so each write has to start from the current file.
    ASSERT_TRUE(store.setNumber("Settings", "soundvolume", 194));

    EXPECT_EQ(other.values("Settings"),
              (std::vector<RegistryValue>{number("musicvolume", 84), number("soundvolume", 194)}));
    EXPECT_EQ(store.values("Usage"), std::vector<RegistryValue>{text("dgfilename", "gd.xml")});
}

TEST_F(RegistryStoreTest, RefusesWhatItCouldNotReadBack) {
    // Each text is one character over its limit, the smallest input that must be refused.
    const std::string tooLongPart(RegistryStore::kMaxKeyPartLength + 1, 'k');
    const std::string tooLongName(RegistryStore::kMaxValueNameLength + 1, 'n');
    const std::string tooLongText(RegistryStore::kMaxStringLength + 1, 't');

    EXPECT_FALSE(store.setNumber("Software\\" + tooLongPart, "value", 1));
    EXPECT_FALSE(store.setNumber("Software", tooLongName, 1));
    EXPECT_FALSE(store.setString("Software", "value", tooLongText));
    // A refusal comes before any writing, so not even an empty file appears.
    EXPECT_FALSE(std::filesystem::exists(store.file()));
    // Dropping one character leaves exactly the longest text allowed, which shows that the limit
    // itself is included.
    EXPECT_TRUE(store.setString("Software", "value", tooLongText.substr(1)));
}

TEST(RegistryStore, AFailedWriteLeavesTheFileAsItWas) {
    ScratchFolder scratch;
    RegistryStore good(scratch / "registry.dat");
    ASSERT_TRUE(good.setNumber("Settings", "fullscreen", 1));

    // A plain file where the store's folder should be: nothing can be written below it.
    writeWholeFile(scratch / "blocker", "");
    RegistryStore blocked(scratch / "blocker/registry.dat");
    EXPECT_FALSE(blocked.setNumber("Settings", "fullscreen", 0));
    EXPECT_FALSE(blocked.values("Settings").has_value());
    EXPECT_EQ(good.values("Settings"), std::vector<RegistryValue>{number("fullscreen", 1)});
}

// Any damage to the file, whatever its position, must read as an empty store and never as
// stray values or a crash.
TEST(RegistryStore, ADamagedFileReadsAsAnEmptyStore) {
    ScratchFolder scratch;
    RegistryStore store;
    ASSERT_TRUE(store.setNumber("Software\\brelt", "fullscreen", 1));
    ASSERT_TRUE(store.setString("Software\\brelt", "name", "jigsaw"));
    ASSERT_TRUE(store.setString("Software\\Brelt\\bqv", "dgfilename", "gd.xml"));
    const std::string good = readWholeFile(store.file());

    // Tries each shorter length from the empty file up to one byte missing. A cut on the border
    // between two entries must be noticed too, not read as a smaller store.
    for (std::size_t length = 0; length < good.size(); ++length) {
        writeWholeFile(store.file(), good.substr(0, length));
        EXPECT_FALSE(store.values("Software").has_value()) << "cut at " << length;
    }
    writeWholeFile(store.file(), good + "x");
    EXPECT_FALSE(store.values("Software").has_value()) << "trailing byte";

    // Every single byte raised to its highest value: lengths and counts become huge, types and
    // the magic unknown. Bytes inside names or texts may stay readable; nothing may crash.
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string damaged = good;
        damaged[at] = '\xff';
        writeWholeFile(store.file(), damaged);
        const auto values = store.values("Software\\brelt");
        // The key was given two values, so damage may hide values but must not add any.
        if (values) {
            EXPECT_LE(values->size(), 2u) << "byte " << at;
        }
    }
}

TEST(RegistryStore, AFileNamingOneKeyTwiceIsDamaged) {
    ScratchFolder scratch;
    RegistryStore store;
    ASSERT_TRUE(store.setNumber("Alpha", "a", 1));
    ASSERT_TRUE(store.setNumber("Bravo", "b", 2));
    std::string bytes = readWholeFile(store.file());
    // Both paths have the same length: respelling the second as "ALPHA" makes a duplicate.
    const std::size_t at = bytes.find("Bravo");
    ASSERT_NE(at, std::string::npos);
    // Keys ignore letter case, so "ALPHA" names the same key as "Alpha". Keeping the length leaves
    // the rest of the layout intact, so only a check for duplicates can reject the file.
    bytes.replace(at, 5, "ALPHA");
    writeWholeFile(store.file(), bytes);

    EXPECT_FALSE(store.values("Alpha").has_value());
}

} // namespace
