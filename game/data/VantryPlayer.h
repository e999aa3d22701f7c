#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/players/Player.h"
#include "game/data/PlayerProgress.h"

#include <map>
#include <string>

// The game's player: the framework's named player plus its progress records, one per
// profile name, stored in the player file as the vector "PlayerProfiles" of "Profile" nodes.
// In play there is one record, under the player's own name.
class VantryPlayer : public Player {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The class name, which is also the type word of the player's entry in the players file,
    // so loading the list makes players of this class again.
    static constexpr const char* kClassName = "VantryPlayer";

    explicit VantryPlayer(const ConfigNode& node);
    explicit VantryPlayer(std::string name);
    ~VantryPlayer() override;

    void writeTo(ConfigValue& node) override;
    void save(ConfigNode& node) override;
    void load(ConfigNode& node) override;
    // Forgets every record; they come back from the player file when the player is selected
    // again. No pointer to a record may be kept across a change of player.
    bool deselect() override;
    void initFromNode(ConfigNode&) {}

    // The record under the player's own name, made with the defaults (and the player marked
    // for saving) when there is none. The player keeps it; callers do not release it.
    PlayerProgress* getProgress();

    std::size_t profileCount() const { return profiles_.size(); }
    const PlayerProgress* findProfile(const std::string& name) const;

private:
    std::map<std::string, Holder<PlayerProgress>> profiles_;
};
