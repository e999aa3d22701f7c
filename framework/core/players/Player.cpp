/*
 * Holds a player's name and writes the player's file once something has changed. A player read
 * from the players list starts unmodified, a newly named one modified. saveToFile lets the virtual
 * save fill a fresh document, then has the manager copy a damaged old file aside before the new
 * one is written.
 */
#include "framework/core/players/Player.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/players/PlayerManager.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(Player, Object)

Player::Player(const ConfigNode& node)
    : name_(node.findChild("name") ? node.getLeaf("name")->narrowValue() : node.id())
    , modified_(false) {}

Player::Player(std::string name)
    : name_(std::move(name))
    , modified_(true) {}

bool Player::isUsableName(const std::string& name) {
    // The codes are compared unsigned: where char is signed, a byte from 0x80 up would otherwise
    // count as below 0x20 and be refused.
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7F;
    });
}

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
    const std::string path = manager.playerFilePath(name_);
    manager.keepDamagedFile(path);
    document.setSaveName(path);
    document.save();
}
