#include "framework/core/players/Player.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/players/PlayerManager.h"

JIGSAW_DEFINE_CLASS_INFO(Player, Object)

Player::Player(const ConfigNode& node)
    : name_(node.findChild("name") ? node.getLeaf("name")->narrowValue() : node.id())
    , modified_(false) {}

Player::Player(std::string name)
    : name_(std::move(name))
    , modified_(true) {}

void Player::writeTo(ConfigValue& node) {
    node.asNode()->addChild(new ConfigLeaf("name", "", name_));
}

void Player::save(ConfigNode&) {
    clearModified();
}

void Player::load(ConfigNode&) {
    clearModified();
}

void Player::saveToFile(PlayerManager& manager) {
    if (!modified_) {
        return;
    }
    makeDirectoryPath(PlayerManager::kPlayersFolder);
    ConfigDocument document;
    auto* node = new ConfigNode("player", "Player");
    document.addChild(node);
    save(*node);
    document.setSaveName(manager.playerFilePath(name_));
    document.save();
}
