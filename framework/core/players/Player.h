#pragma once

#include "framework/core/config/ConfigValue.h"
#include "framework/core/objects/Object.h"

#include <string>

class PlayerManager;

// A named player profile that knows whether its file must be written again. The game derives
// its own player from it, which adds the player's progress.
class Player : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // From a players-list entry: the name is the entry's "name" leaf, else the entry's id.
    explicit Player(const ConfigNode& node);
    // A new player: modified, so that its file gets written.
    explicit Player(std::string name);

    // Adds the "name" attribute to `node`; a value that is not a node gets nothing.
    virtual void writeTo(ConfigValue& node);
    // Both clear the modified flag; derived players then write or read their own data.
    virtual void save(ConfigNode& node);
    virtual void load(ConfigNode& node);
    // Called on the player that stops being the current one. Answers whether it let go of
    // what it holds.
    virtual bool deselect() { return true; }

    // Writes the player's file when the player is modified.
    void saveToFile(PlayerManager& manager);

    // Whether `name` can name a player: not empty, and free of control characters, which the
    // file calls would cut or misread (a NUL ends the name there, so two players could share
    // one file, or a player could read and write over the players file).
    static bool isUsableName(const std::string& name);

    const std::string& name() const { return name_; }
    bool isModified() const { return modified_; }
    void setModified() { modified_ = true; }
    void clearModified() { modified_ = false; }

private:
    std::string name_;
    bool modified_;
};
