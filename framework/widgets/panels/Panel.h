#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/sprites/Sprite.h"

#include <string>

class ConfigNode;
class ConfigVector;
class GameNode;

// A sprite that holds named components: widgets and other sprites made from its definition's
// "components" or added later. The components are children of a plain container node, never
// of the panel itself, so a buffered dialog can hide them all at once by hiding the container.
class Panel : public Sprite {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    Panel();
    // The sprite's attributes, then "components": each element made by its class name and
    // added in vector order.
    explicit Panel(ConfigNode& definition);
    ~Panel() override;

    // The first component named `name`, depth first through nested panels that are not
    // removed; a removed component whose own name matches is still found. Null when none.
    virtual GameNode* findComponent(const std::string& name) const;
    // Links `component` as the last child of the container.
    virtual bool add(GameNode* component);
    // Flags `component` as removed; the scene unlinks it at the end of the frame.
    virtual void remove(GameNode* component);
    // Gives every sprite below the container, at every depth, the panel's clip rectangle;
    // nothing without one.
    virtual void applyClip();

    // The node's own removal, which the component form above hides.
    using GameNode::remove;

    GameNode* getContainer() const { return container_.get(); }

private:
    Holder<GameNode> container_;
};

// Makes each element of `components` by its class name and adds it to `panel` with its add,
// the panel's own class's (Panel::add while the panel part is being constructed). Elements
// that are not definitions or name no registered class are skipped.
void createComponents(ConfigVector& components, Panel& panel);
