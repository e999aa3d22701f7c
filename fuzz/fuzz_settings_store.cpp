// The settings store's file. In memory: a file the store accepts is written back byte for byte
// and a damaged one is refused whole. Through the store: the settings read from any file are
// ones the game can use, and saving them changes only the settings' own values, keeping every
// other key and value of an accepted file.

#include "framework/core/settings/GameSettings.h"
#include "framework/core/settings/SettingsStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/Paths.h"
#include "platform/RegistryStore.h"

#include <algorithm>
#include <set>

using namespace fuzzsupport;
using platform::RegistryKey;

namespace {

const char* const kKeyPath = "Software\\brelt\\Games\\jigsaw\\";
const std::set<std::string> kSettingNames = {"fullscreen", "fullscreenwarning", "usehardware",
                                             "usehints",   "soundvolume",       "musicvolume"};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), ::tolower);
    return text;
}

// Keys, like value names, are found whatever their letter case.
bool isSettingsKey(const RegistryKey& key) {
    return lowerCase(key.path) == "software\\brelt\\games\\jigsaw";
}

bool isSettingName(const std::string& name) {
    return kSettingNames.count(lowerCase(name)) > 0;
}

// What must survive a save: every key and value but the settings' own values.
std::vector<RegistryKey> kept(std::vector<RegistryKey> keys) {
    for (RegistryKey& key : keys) {
        if (isSettingsKey(key)) {
            std::erase_if(key.values, [](const platform::RegistryValue& value) {
                return isSettingName(value.name);
            });
        }
    }
    std::erase_if(keys, [](const RegistryKey& key) { return key.values.empty(); });
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = asText(data, size);
    const std::optional<std::vector<RegistryKey>> keys = platform::parseRegistryFile(bytes);
    if (keys) {
        FUZZ_CHECK(platform::serialiseRegistryFile(*keys) == bytes,
                   "an accepted file is written back differently");
    }

    const std::string file = (platform::userFolder() / platform::RegistryStore::kFileName).string();
    writeBytes(file, bytes);
    SettingsStore* store = SettingsStore::create(new GameSettings());
    store->setKeyPath(kKeyPath);
    store->loadFromRegistry();
    const GameSettings& settings = store->settings();
    FUZZ_CHECK(settings.getSoundVolume() >= 0 && settings.getSoundVolume() <= 255,
               "effect volume " + std::to_string(settings.getSoundVolume()));
    FUZZ_CHECK(settings.getMusicVolume() >= 0 && settings.getMusicVolume() <= 255,
               "music volume " + std::to_string(settings.getMusicVolume()));
    store->saveToRegistry();
    SettingsStore::releaseInstance();

    const std::optional<std::vector<RegistryKey>> saved =
        platform::parseRegistryFile(readBytes(file));
    FUZZ_CHECK(saved.has_value(), "the store wrote a file it cannot read");
    if (keys) {
        FUZZ_CHECK(kept(*saved) == kept(*keys), "saving the settings changed other values");
    }
    const auto settingsKey = std::find_if(saved->begin(), saved->end(), isSettingsKey);
    FUZZ_CHECK(settingsKey != saved->end(), "the settings were not written");
    const auto settingValues = std::count_if(
        settingsKey->values.begin(), settingsKey->values.end(),
        [](const platform::RegistryValue& value) { return isSettingName(value.name); });
    FUZZ_CHECK(settingValues == static_cast<long>(kSettingNames.size()),
               "the settings were not all written");
    return 0;
}
