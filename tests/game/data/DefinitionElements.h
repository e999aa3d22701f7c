#pragma once

#include "framework/core/config/ConfigValue.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Definition elements as the XML reader makes them, for the game-data tests: attributes
// become untyped leaves, lists become vectors of elements.

using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

inline ConfigNode* element(const char* className, Attributes attributes) {
    auto* node = new ConfigNode("", className);
    for (const auto& [name, value] : attributes) {
        node->addChild(new ConfigLeaf(name, "", value));
    }
    return node;
}

inline ConfigNode* withList(ConfigNode* node, const char* id, std::vector<ConfigValue*> items) {
    auto* vector = new ConfigVector(id);
    for (ConfigValue* item : items) {
        vector->append(item);
    }
    node->addChild(vector);
    return node;
}

inline ConfigNode* puzzle(int id) {
    const std::string text = std::to_string(id);
    return element("Puzzle", {{"puzzleID", text.c_str()}, {"dataFile", "p"}});
}

// A category the challenge can play, with the given puzzles.
inline ConfigNode* playableCategory(const char* categoryID,
                                    std::vector<ConfigValue*> puzzles = {}) {
    return withList(element("Category", {{"categoryID", categoryID},
                                         {"levelID", "0"},
                                         {"pieceShape", "5"},
                                         {"pieceSize", "2"}}),
                    "puzzles", std::move(puzzles));
}
