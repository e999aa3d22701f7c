/*
 * Keeps a player's progress records by profile name and carries them to and from the player file.
 * Saving and loading let the base class do its part first and then handle the records. A record is
 * created on the first getProgress call for a name that has none, and deselect drops them all,
 * which ends the life of pointers handed out before.
 */
#include "game/data/VantryPlayer.h"

JIGSAW_DEFINE_CLASS_INFO(VantryPlayer, Player)

namespace {
const char* const kProfilesKey = "PlayerProfiles";
const char* const kProfileClass = "Profile";
} // namespace

VantryPlayer::VantryPlayer(const ConfigNode& node)
    : Player(node) {}

VantryPlayer::VantryPlayer(std::string name)
    : Player(std::move(name)) {}

VantryPlayer::~VantryPlayer() {
    profiles_.clear();
}

void VantryPlayer::writeTo(ConfigValue& node) {
    Player::writeTo(node);
    // Set after the base class has written its part, so this class name is the type word that
    // remains.
    node.asNode()->setTypeWord(kClassName);
}

void VantryPlayer::save(ConfigNode& node) {
    Player::save(node);
    auto* profiles = new ConfigVector(kProfilesKey);
    for (const auto& [name, progress] : profiles_) {
        auto* profile = new ConfigNode(name, kProfileClass);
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
        // Only "Profile" nodes with an id are profiles: a file cut short can leave a stray
        // element behind, which must not become a record written back under no name.
        const ConfigNode* profile = profiles.nodeAt(i);
        if (profile->typeWord() != kProfileClass || profile->id().empty()) {
            continue;
        }
        // Loading adds to the records already held, and an id that occurs twice ends up with the
        // later profile.
        profiles_[profile->id()] = new PlayerProgress(profile);
    }
}

bool VantryPlayer::deselect() {
    profiles_.clear();
    return true;
}

PlayerProgress* VantryPlayer::getProgress() {
    // The lookup inserts an empty holder for an unknown name, which the branch below fills at
    // once. findProfile searches without inserting.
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
