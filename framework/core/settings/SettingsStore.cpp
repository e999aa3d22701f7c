/*
 * Carries the player's settings between a GameSettings record and the values of one registry key,
 * with a temporary ConfigNode as the common form. Saving lets the record write its leaves into the
 * node, then stores each leaf through a number or string writer. Loading turns the key's values
 * into leaves and passes the node to readFrom, which feeds the record first and the store's own
 * flags after it. Both directions use the path kept by setKeyPath, so that call comes first.
 */
#include "framework/core/settings/SettingsStore.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Holder.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(SettingsStore, Object)

namespace {

// The registry's enumeration buffers: a value whose name (with its terminating zero) or whose
// text (likewise) does not fit is skipped.
constexpr std::size_t kNameBufferLength = 260;
constexpr std::size_t kDataBufferLength = 260;

constexpr const char* kTemporaryNodeType = "GameSettngs";

constexpr int kLoudest = 255;

// The terminating zero counts, so a name of 259 characters passes and one of 260 does not. The
// text limit applies to strings alone.
bool fitsEnumeration(const platform::RegistryValue& value) {
    if (value.name.size() + 1 > kNameBufferLength) {
        return false;
    }
    return value.type != platform::RegistryType::String ||
           value.text.size() + 1 <= kDataBufferLength;
}

// A registry value as the settings read it: a string as text, a number as its lowest byte.
ConfigLeaf* leafOf(const platform::RegistryValue& value) {
    if (value.type == platform::RegistryType::String) {
        return new ConfigLeaf(value.name, "String", value.text);
    }
    // Only the lowest byte survives: a stored 300 is read as 44.
    return new ConfigLeaf(value.name, "Integer", static_cast<int>(value.number & 0xFF));
}

const char* flagText(bool on) {
    return on ? "true" : "false";
}

} // namespace

// ---- RegistryValueWriter

RegistryValueWriter::RegistryValueWriter(platform::RegistryStore root, std::string_view path)
    : root_(std::move(root)) {
    setPath(path);
}

void RegistryValueWriter::setPath(std::string_view path) {
    std::string full(path);
    std::replace(full.begin(), full.end(), '/', '\\');
    const std::size_t split = full.rfind('\\');
    // "Software/Game/volume" gives the key "Software\Game" and the value "volume", while "\volume"
    // stays whole as the value name.
    if (split == std::string::npos || split == 0) {
        key_.clear();
        valueName_ = full;
        return;
    }
    key_ = full.substr(0, split);
    valueName_ = full.substr(split + 1);
}

bool RegistryNumberWriter::write() {
    return root_.setNumber(key_, valueName_, value_);
}

bool RegistryStringWriter::write() {
    return root_.setString(key_, valueName_, value_);
}

// ---- SettingsStore

SettingsStore* SettingsStore::create(GameSettings* settings) {
    return install(new SettingsStore(settings));
}

// A null record is replaced here, so the other methods use settings_ without a check.
SettingsStore::SettingsStore(GameSettings* settings)
    : settings_(settings ? settings : new GameSettings()) {}

SettingsStore::~SettingsStore() = default;

void SettingsStore::setKeyPath(std::string_view path) {
    keyPath_ = path;
    std::replace(keyPath_.begin(), keyPath_.end(), '/', '\\');
}

void SettingsStore::saveToRegistry() {
    Holder<ConfigNode> node(new ConfigNode("", kTemporaryNodeType));
    settings_->writeTo(*node);

    const platform::RegistryStore root;
    for (const auto& [id, child] : node->children()) {
        // The cast below holds for leaves only, so nested nodes must be passed over first.
        if (!child->isLeaf()) {
            continue;
        }
        const auto* leaf = static_cast<const ConfigLeaf*>(child.get());
        // The writer splits this again at its last '\', which gives back keyPath_ as the key and
        // the id as the value name, provided the id holds no slash.
        const std::string path = keyPath_ + "\\" + id;
        if (leaf->typeWord() == "String") {
            RegistryStringWriter writer(root, path);
            writer.setValue(leaf->narrowValue());
            writer.write();
        } else {
            RegistryNumberWriter writer(root, path);
            // A Boolean leaf holds "true" or "false", which the store keeps as 1 or 0.
            const bool isFlag = leaf->typeWord() == "Boolean";
            writer.setValue(
                static_cast<std::uint32_t>(isFlag ? (leaf->toBool() ? 1 : 0) : leaf->toInt()));
            writer.write();
        }
    }
}

void SettingsStore::loadFromRegistry() {
    Holder<ConfigNode> node(new ConfigNode("", kTemporaryNodeType));
    const auto values = platform::RegistryStore().values(keyPath_);
    // Without a readable key the node stays empty and readFrom changes none of the store's flags,
    // but the volume limits and the shut-down check below still run.
    if (values) {
        for (const platform::RegistryValue& value : *values) {
            if (fitsEnumeration(value)) {
                node->addChild(leafOf(value));
            }
        }
    }
    // This must come before the shut-down check, which tests the flag as just read.
    readFrom(*node);
    // A stored number keeps only its lowest byte, but a number in text is read whole: a volume
    // read from text is held to the 0 .. 255 the game plays at.
    settings_->setSoundVolume(std::clamp(settings_->getSoundVolume(), 0, kLoudest));
    // A volume of 300 becomes 255 and one of -5 becomes 0.
    settings_->setMusicVolume(std::clamp(settings_->getMusicVolume(), 0, kLoudest));

    // The flag starts as true, so a first load that finds no "shutdowncorrect" value leaves full
    // screen as read and clears the flag. A second such load would then turn full screen off.
    if (shutdownCorrect_) {
        shutdownCorrect_ = false;
    } else {
        settings_->setFullScreen(false);
    }
}

void SettingsStore::writeTo(ConfigNode& node) const {
    settings_->writeTo(node);
    // These leaves are added here and not by the record; saveToRegistry asks the record directly,
    // so they do not reach the registry.
    node.addChild(new ConfigLeaf("dontuseregistry", "Boolean", flagText(dontUseRegistry_)));
    node.addChild(new ConfigLeaf("shutdowncorrect", "Boolean", flagText(shutdownCorrect_)));
    node.addChild(new ConfigLeaf("fatalerror", "Boolean", flagText(fatalError_)));
}

void SettingsStore::readFrom(const ConfigNode& node) {
    settings_->readFrom(node);
    // A missing leaf leaves its flag as it was, so a partial node changes only what it names.
    if (node.findChild("dontuseregistry")) {
        dontUseRegistry_ = node.getLeaf("dontuseregistry")->toBool();
    }
    if (node.findChild("shutdowncorrect")) {
        shutdownCorrect_ = node.getLeaf("shutdowncorrect")->toBool();
    }
    if (node.findChild("fatalerror")) {
        fatalError_ = node.getLeaf("fatalerror")->toBool();
    }
}
