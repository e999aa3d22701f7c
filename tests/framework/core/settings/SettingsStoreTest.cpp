/*
 * Checks how game settings travel between the in-memory record, the store that owns it and the
 * registry. The fixture repeats the game's start-up, and its tests plant registry values first or
 * save and start again, then compare the six settings as one plain value. There is one store at a
 * time, reached through static calls, so a test that starts twice must release the first store
 * before creating the next. Scratch folders keep what one case stores away from the others. The
 * last two tests need no store: one exercises the settings record alone, the other the splitting
 * of registry paths.
 */
#include "framework/core/settings/SettingsStore.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/settings/GameSettings.h"
#include "platform/files/Paths.h"
#include "platform/files/RegistryStore.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::RegistryStore;
using platform::RegistryType;
using platform::RegistryValue;

// The key the game's start-up hands over, before and after its slashes are turned.
constexpr const char* kGameKey = "Software/brelt/Games/jigsaw/";
constexpr const char* kStoredKey = "Software\\brelt\\Games\\jigsaw\\";

struct SettingsValues {
    bool fullscreen, warning, hardware, hints;
    int sound, music;
    // Memberwise comparison lets one EXPECT_EQ check the six settings together, so a case also
    // fails when a setting it did not mean to touch has changed.
    bool operator==(const SettingsValues&) const = default;
};

// Lets a failed comparison print the settings by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const SettingsValues& v) {
    return out << "{fullscreen " << v.fullscreen << ", warning " << v.warning << ", hardware "
               << v.hardware << ", hints " << v.hints << ", sound " << v.sound << ", music "
               << v.music << "}";
}

// The braces fill SettingsValues by position, so this order must follow its declaration: four
// flags, then sound before music. Swapping the two volumes would still compile.
SettingsValues valuesOf(const GameSettings& s) {
    return {s.getFullScreen(), s.getFullScreenWarning(), s.getUseHardware(),
            s.getUseHints(),   s.getSoundVolume(),       s.getMusicVolume()};
}

// What the game shows with nothing stored: its own volume defaults over the record's.
constexpr SettingsValues kStartUpDefaults{false, true, true, true, 194, 84};

// The store as start-up makes it: defaults, the game's volumes, the key, then the load.
class SettingsStoreTest : public testing::Test {
protected:
    // Runs while the scratch folder member still exists. Several tests have released the store
    // themselves by then, so this call may find none.
    void TearDown() override { SettingsStore::releaseInstance(); }

    // The volumes go in before the load so that stored values replace them and absent ones leave
    // 194 and 84 standing. The key must also be set before the load, which reads from it. The
    // reference returned is good until releaseInstance().
    SettingsStore& startUp() {
        SettingsStore* store = SettingsStore::create(new GameSettings());
        store->settings().setMusicVolume(84);
        store->settings().setSoundVolume(194);
        store->setKeyPath(kGameKey);
        store->loadFromRegistry();
        return *store;
    }

    ScratchFolder scratch;
};

TEST_F(SettingsStoreTest, NothingStoredGivesTheStartUpDefaults) {
    EXPECT_EQ(valuesOf(startUp().settings()), kStartUpDefaults);
}

TEST_F(SettingsStoreTest, SavedSettingsComeBackAtTheNextStart) {
    SettingsStore& first = startUp();
    EXPECT_EQ(first.keyPath(), kStoredKey);
    // Each of the six differs from its start-up default, so a setting lost in either the save or
    // the load shows up in the comparison.
    const SettingsValues changed{true, false, false, false, 17, 255};
    first.settings().setFullScreen(changed.fullscreen);
    first.settings().setFullScreenWarning(changed.warning);
    first.settings().setUseHardware(changed.hardware);
    first.settings().setUseHints(changed.hints);
    first.settings().setSoundVolume(changed.sound);
    first.settings().setMusicVolume(changed.music);
    first.saveToRegistry();
    // With the first store gone, the next start can get the changed values from the registry
    // alone.
    SettingsStore::releaseInstance();

    EXPECT_EQ(valuesOf(startUp().settings()), changed);
}

// Flags are saved as the numbers 0 and 1, under lower-case names. The list is compared whole, so
// one of the store's own flags, such as "shutdowncorrect", turning up under the key would fail the
// test.
TEST_F(SettingsStoreTest, SavesSixNumbersUnderTheGameKeyAndNoneOfItsOwnFlags) {
    SettingsStore& store = startUp();
    store.settings().setUseHints(true);
    store.settings().setFullScreenWarning(false);
    store.saveToRegistry();

    // The order follows the record's leaves by name; the store spells names as it got them.
    const std::vector<RegistryValue> expected{
        {"fullscreen", RegistryType::Number, 0, {}},
        {"fullscreenwarning", RegistryType::Number, 0, {}},
        {"musicvolume", RegistryType::Number, 84, {}},
        {"soundvolume", RegistryType::Number, 194, {}},
        {"usehardware", RegistryType::Number, 1, {}},
        {"usehints", RegistryType::Number, 1, {}},
    };
    // The key is asked for in other letter case and without its closing separator, and must still
    // be found.
    EXPECT_EQ(RegistryStore().values("SOFTWARE\\Brelt\\games\\JIGSAW"), expected);
}

TEST_F(SettingsStoreTest, AnUnwritableFolderKeepsTheDefaults) {
    // A plain file where the user folder should be: nothing can be read or written there.
    writeWholeFile(scratch / "blocker", "");
    ::setenv(platform::kUserFolderVariable, (scratch / "blocker/profile").c_str(), 1);

    SettingsStore& store = startUp();
    store.settings().setFullScreen(true);
    store.settings().setMusicVolume(3);
    store.saveToRegistry();
    // A save that fails leaves the record as the player set it; the changes are lost at the next
    // start, not before.
    EXPECT_EQ(valuesOf(store.settings()), (SettingsValues{true, true, true, true, 194, 3}));
    SettingsStore::releaseInstance();

    EXPECT_EQ(valuesOf(startUp().settings()), kStartUpDefaults);
}

// Values another program may have left under the key, and how each reads. Numbers keep only
// their lowest byte; a text is read as a number, so "true" is off, and a volume in text beyond
// 0 .. 255 is held to that range.
TEST_F(SettingsStoreTest, StoredValuesReadAsTheirLowByteOrAsNumbersInText) {
    // Worked through: 300 is 0x12C, whose low byte 0x2C is 44; 0x100 has a low byte of 0, so hints
    // go off. In text, "#" introduces hexadecimal, so "#20" is 32, while "#eff" is 3839 and is
    // held to 255. A leading space does not matter, and a name the record does not know changes
    // nothing.
    const struct {
        const char* name;
        std::optional<std::uint32_t> number;
        std::string text;
        SettingsValues expected;
    } cases[] = {
        {"soundvolume", 300, "", {false, true, true, true, 44, 84}},
        {"musicvolume", 0x1FF, "", {false, true, true, true, 194, 255}},
        {"usehints", 0x100, "", {false, true, true, false, 194, 84}},
        {"fullscreen", std::nullopt, "1", {true, true, true, true, 194, 84}},
        {"fullscreen", std::nullopt, "true", kStartUpDefaults},
        {"usehardware", std::nullopt, " 0", {false, true, false, true, 194, 84}},
        {"musicvolume", std::nullopt, "#20", {false, true, true, true, 194, 32}},
        {"musicvolume", std::nullopt, "#eff", {false, true, true, true, 194, 255}},
        {"soundvolume", std::nullopt, "4444444444", {false, true, true, true, 255, 84}},
        {"soundvolume", std::nullopt, "-3", {false, true, true, true, 0, 84}},
        {"otherprogram", 7, "", kStartUpDefaults},
    };
    for (const auto& c : cases) {
        ScratchFolder fresh;
        // Tests whether a number is present, not whether it is non-zero; a case without one stores
        // its text instead.
        if (c.number) {
            ASSERT_TRUE(RegistryStore().setNumber(kStoredKey, c.name, *c.number));
        } else {
            ASSERT_TRUE(RegistryStore().setString(kStoredKey, c.name, c.text));
        }
        EXPECT_EQ(valuesOf(startUp().settings()), c.expected) << c.name << " " << c.text;
        SettingsStore::releaseInstance();
    }
}

// The registry hands values over through fixed 260-character buffers; one that does not fit,
// terminating zero included, is skipped.
TEST_F(SettingsStoreTest, ValuesTooLongForTheReadBuffersAreSkipped) {
    // The first text is 1 + 258 characters, 260 with its terminating zero, and just fits. The
    // second has one space more, needs 261 and is skipped, so hints stay on although the text
    // would read as 0. The volume still loads: a skipped value does not end the load.
    const std::string padding(258, ' ');
    ASSERT_TRUE(RegistryStore().setString(kStoredKey, "fullscreen", "1" + padding));
    ASSERT_TRUE(RegistryStore().setString(kStoredKey, "usehints", "0" + padding + " "));
    ASSERT_TRUE(RegistryStore().setNumber(kStoredKey, "soundvolume", 5));

    const GameSettings& settings = startUp().settings();
    EXPECT_TRUE(settings.getFullScreen());
    EXPECT_TRUE(settings.getUseHints());
    EXPECT_EQ(settings.getSoundVolume(), 5);
}

// The screen depth is chosen outside the game: it is read when the key holds it, taken by the
// display as bytes per pixel, and left as it is when the game saves its own six values.
TEST_F(SettingsStoreTest, TheDepthAskedForIsReadAndNeverWritten) {
    // Like the other numbers, the depth keeps its low byte: 0x110 reads as 16. A depth of 24 is
    // read as it stands but yields 0 bytes per pixel, the same answer as when nothing is stored.
    const struct {
        std::optional<std::uint32_t> stored;
        int bits;
        int bytesPerPixel;
    } cases[] = {{std::nullopt, 0, 0}, {16, 16, 2}, {32, 32, 4}, {24, 24, 0}, {0x110, 16, 2}};
    for (const auto& c : cases) {
        ScratchFolder fresh;
        if (c.stored) {
            ASSERT_TRUE(RegistryStore().setNumber(kStoredKey, "bitdepth", *c.stored));
        }
        SettingsStore& store = startUp();
        EXPECT_EQ(store.settings().getBitDepth(), c.bits);
        EXPECT_EQ(store.settings().preferredBytesPerPixel(), c.bytesPerPixel);

        // Changes the record before saving, so a save that did write the depth would replace a
        // stored 16 with 32, or add a value where there was none. The stored 0x110 must also
        // survive whole, not cut to its low byte.
        store.settings().setBitDepth(32);
        store.saveToRegistry();
        const auto values = RegistryStore().values(kStoredKey);
        ASSERT_TRUE(values.has_value());
        const auto depth = std::find_if(values->begin(), values->end(), [](const RegistryValue& v) {
            return v.name == "bitdepth";
        });
        if (c.stored) {
            ASSERT_NE(depth, values->end());
            EXPECT_EQ(depth->number, *c.stored);
        } else {
            EXPECT_EQ(depth, values->end());
        }
        SettingsStore::releaseInstance();
    }

    // Copying a record does carry the depth, unlike saving it.
    GameSettings chosen;
    chosen.setBitDepth(16);
    GameSettings copy;
    copy.copyFrom(chosen);
    EXPECT_EQ(copy.getBitDepth(), 16);
}

TEST_F(SettingsStoreTest, AnIncorrectLastShutDownStartsWindowed) {
    // Flags are read as flags: only an empty text or "false" is false.
    const struct {
        // Null means no value is stored, which leaves full screen alone; an empty text is stored
        // and counts as false. "0" counts as true here, though the same text turns a setting off.
        const char* stored;
        bool fullscreenAfter;
    } cases[] = {{nullptr, true}, {"false", false}, {"", false}, {"0", true}};
    for (const auto& c : cases) {
        ScratchFolder fresh;
        // Full screen is stored as on, so a windowed start can come only from the shut-down flag.
        ASSERT_TRUE(RegistryStore().setNumber(kStoredKey, "fullscreen", 1));
        if (c.stored) {
            ASSERT_TRUE(RegistryStore().setString(kStoredKey, "shutdowncorrect", c.stored));
        }
        SettingsStore& store = startUp();
        EXPECT_EQ(store.settings().getFullScreen(), c.fullscreenAfter)
            << (c.stored ? c.stored : "nothing stored");
        // Holds in the "0" case too, where the stored flag read as true: a store that has just
        // started does not report a correct shut-down.
        EXPECT_FALSE(store.shutdownCorrect());
        SettingsStore::releaseInstance();
    }
}

// Writing to a node differs from saving to the registry: three flags of the store join the six
// settings, and booleans appear as "true" and "false", not as 1 and 0. The children come out in
// order of their ids.
TEST_F(SettingsStoreTest, TheStoreWritesItsFlagsBesideTheSettings) {
    SettingsStore& store = startUp();
    Holder<ConfigNode> node(new ConfigNode("", "GameSettngs"));
    store.writeTo(*node);

    const std::vector<std::pair<std::string, std::string>> expected{
        {"dontuseregistry", "false"},  {"fatalerror", "false"}, {"fullscreen", "false"},
        {"fullscreenwarning", "true"}, {"musicvolume", "84"},   {"shutdowncorrect", "false"},
        {"soundvolume", "194"},        {"usehardware", "true"}, {"usehints", "true"},
    };
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& [id, child] : node->children()) {
        written.emplace_back(id, node->getLeaf(id)->narrowValue());
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(node->getLeaf("fullscreen")->typeWord(), "Boolean");
    EXPECT_EQ(node->getLeaf("musicvolume")->typeWord(), "Integer");
}

// Names missing from the node keep the record's own defaults, where sound is 128, not the 194 that
// start-up sets. The 999 passes through unchanged, so readFrom() does not hold volumes to 0 ..
// 255.
TEST(GameSettings, ReadsOnlyTheNamesANodeHasAndCopiesAll) {
    GameSettings settings;
    Holder<ConfigNode> node(new ConfigNode("", "GameSettngs"));
    node->addChild(new ConfigLeaf("usehints", "Integer", 0));
    node->addChild(new ConfigLeaf("musicvolume", "Integer", 999));
    settings.readFrom(*node);
    EXPECT_EQ(valuesOf(settings), (SettingsValues{false, true, true, false, 128, 999}));

    GameSettings copy;
    // Set differently from the source, so the copy has to overwrite a true with a false.
    copy.setFullScreen(true);
    copy.copyFrom(settings);
    EXPECT_EQ(valuesOf(copy), valuesOf(settings));
    EXPECT_EQ(settings.classInfo()->base, &Object::kClassInfo);
}

// Forward slashes are turned before the cut. With two separators in a row only the last is
// removed, so the key keeps one at its end. A separator in first place does not split: the whole
// path is the value name and the key is empty. One in last place gives an empty name.
TEST(RegistryValueWriter, SplitsThePathAtItsLastSeparator) {
    const struct {
        const char* path;
        const char* key;
        const char* name;
    } cases[] = {
        {"Software\\brelt\\Games\\jigsaw\\\\usehints", "Software\\brelt\\Games\\jigsaw\\",
         "usehints"},
        {"Software/brelt/fullscreen", "Software\\brelt", "fullscreen"},
        {"fullscreen", "", "fullscreen"},
        {"\\fullscreen", "", "\\fullscreen"},
        {"Software\\", "Software", ""},
    };
    ScratchFolder scratch;
    for (const auto& c : cases) {
        RegistryNumberWriter writer(RegistryStore(), c.path);
        EXPECT_EQ(writer.key(), c.key) << c.path;
        EXPECT_EQ(writer.valueName(), c.name) << c.path;
    }
}

} // namespace
