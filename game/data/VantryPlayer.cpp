#include "game/data/VantryPlayer.h"

JIGSAW_DEFINE_CLASS_INFO(VantryPlayer, Player)

namespace {
const char* const kProfilesKey = "PlayerProfiles";
}

VantryPlayer::VantryPlayer(const ConfigNode& node)
    : Player(node) {}

VantryPlayer::VantryPlayer(std::string name)
    : Player(std::move(name)) {}

VantryPlayer::~VantryPlayer() {
    profiles_.clear();
}

void VantryPlayer::writeTo(ConfigValue& node) {
    Player::writeTo(node);
    node.asNode()->setTypeWord(kClassName);
}

void VantryPlayer::save(ConfigNode& node) {
    Player::save(node);
    auto* profiles = new ConfigVector(kProfilesKey);
    for (const auto& [name, progress] : profiles_) {
        auto* profile = new ConfigNode(name, "Profile");
        progress->writeToNode(*profile);
        profiles->append(profile);
    }
    node.addChild(profiles);
}

void VantryPlayer::load(ConfigNode& node) {
    Player::load(node);
    if (!node.findChild(kProfilesKey)) {
        return;
    }
    const ConfigVector& profiles = *node.getVector(kProfilesKey);
    for (int i = 0; i < profiles.size(); ++i) {
        const ConfigNode* profile = profiles.nodeAt(i);
        if (profile->isSharedEmpty()) {
            continue; // not a profile node
        }
        profiles_[profile->id()] = new PlayerProgress(profile);
    }
}

bool VantryPlayer::deselect() {
    profiles_.clear();
    return true;
}

PlayerProgress* VantryPlayer::getProgress() {
    Holder<PlayerProgress>& progress = profiles_[name()];
    if (!progress) {
        setModified();
        progress = new PlayerProgress();
    }
    return progress.get();
}

const PlayerProgress* VantryPlayer::findProfile(const std::string& name) const {
    const auto found = profiles_.find(name);
    return found == profiles_.end() ? nullptr : found->second.get();
}
