/*
 * Copies the settings record to and from a configuration node and from another record. Reading and
 * copying go through the virtual setters, so a derived class that overrides one sees those
 * changes.
 */
#include "framework/core/settings/GameSettings.h"

#include "framework/core/config/ConfigValue.h"

JIGSAW_DEFINE_CLASS_INFO(GameSettings, Object)

namespace {

const char* flagText(bool on) {
    return on ? "true" : "false";
}

// The stored number of `name`, when the node has it.
bool readNumber(const ConfigNode& node, const char* name, int& number) {
    // Tested first, so a missing name leaves the caller's number untouched.
    if (!node.findChild(name)) {
        return false;
    }
    number = node.getLeaf(name)->toInt();
    return true;
}

} // namespace

void GameSettings::writeTo(ConfigNode& node) const {
    node.addChild(new ConfigLeaf("fullscreen", "Boolean", flagText(fullscreen_)));
    node.addChild(new ConfigLeaf("fullscreenwarning", "Boolean", flagText(fullscreenWarning_)));
    node.addChild(new ConfigLeaf("usehardware", "Boolean", flagText(useHardware_)));
    node.addChild(new ConfigLeaf("usehints", "Boolean", flagText(useHints_)));
    node.addChild(new ConfigLeaf("soundvolume", "Integer", soundVolume_));
    node.addChild(new ConfigLeaf("musicvolume", "Integer", musicVolume_));
}

void GameSettings::readFrom(const ConfigNode& node) {
    // One variable serves all the names; it is used only after readNumber returns true, so a value
    // left from an earlier name is never applied.
    int number = 0;
    if (readNumber(node, "fullscreen", number)) {
        setFullScreen(number != 0);
    }
    if (readNumber(node, "fullscreenwarning", number)) {
        setFullScreenWarning(number != 0);
    }
    if (readNumber(node, "usehardware", number)) {
        setUseHardware(number != 0);
    }
    if (readNumber(node, "usehints", number)) {
        setUseHints(number != 0);
    }
    if (readNumber(node, "soundvolume", number)) {
        // Stored as read, with no range check here or in the setter.
        setSoundVolume(number);
    }
    if (readNumber(node, "musicvolume", number)) {
        setMusicVolume(number);
    }
    if (readNumber(node, "bitdepth", number)) {
        setBitDepth(number);
    }
}

int GameSettings::preferredBytesPerPixel() const {
    // 16 gives 2 and 32 gives 4; other depths, such as 24, give 0.
    return bitDepth_ == 16 || bitDepth_ == 32 ? bitDepth_ / 8 : 0;
}

// Unlike writeTo, this includes the bit depth.
void GameSettings::copyFrom(const GameSettings& other) {
    setFullScreen(other.getFullScreen());
    setFullScreenWarning(other.getFullScreenWarning());
    setUseHardware(other.getUseHardware());
    setUseHints(other.getUseHints());
    setSoundVolume(other.getSoundVolume());
    setMusicVolume(other.getMusicVolume());
    setBitDepth(other.getBitDepth());
}
