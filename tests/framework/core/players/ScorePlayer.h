#pragma once

// A player made up for the player-file tests: it keeps one number in its file, so loading can
// be observed.

#include "framework/core/players/Player.h"

#include <string>

class ScorePlayer : public Player {
public:
    explicit ScorePlayer(const ConfigNode& node)
        : Player(node) {}
    explicit ScorePlayer(std::string name)
        : Player(std::move(name)) {}
    void initFromNode(ConfigNode&) {}

    void writeTo(ConfigValue& node) override {
        Player::writeTo(node);
        node.asNode()->setTypeWord("ScorePlayer");
    }
    void save(ConfigNode& node) override {
        Player::save(node);
        node.addChild(new ConfigLeaf("score", "Integer", score));
    }
    void load(ConfigNode& node) override {
        Player::load(node);
        score = node.getLeaf("score")->toInt();
        ++loads;
    }
    bool deselect() override {
        ++deselects;
        score = -1;
        return true;
    }

    int score = 0;
    int loads = 0;
    int deselects = 0;
};

inline ScorePlayer* scorePlayer(Player* player) {
    return static_cast<ScorePlayer*>(player);
}
