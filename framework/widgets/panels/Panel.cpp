/*
 * Keeps a sprite's components under one container node and works on them by walking that subtree.
 * Construction creates the container, links it and then fills it from the definition; name lookup
 * and clipping start from it later. Removal just flags a component and marks the panel changed.
 */
#include "framework/widgets/panels/Panel.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/core/nodes/GameNode.h"

JIGSAW_DEFINE_CLASS_INFO(Panel, Sprite)

namespace {

// The name is compared before the removed flag is looked at. The search descends only into panels,
// through their own findComponent, so children of other nodes are not found.
GameNode* findBelow(const GameNode& parent, const std::string& name) {
    for (GameNode* child = parent.getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getName() == name) {
            return child;
        }
        if (isKindOf<Panel>(child) && !child->isRemoved()) {
            if (GameNode* found = static_cast<Panel*>(child)->findComponent(name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Descends through nodes that are not sprites as well, so a sprite grouped under a plain node is
// clipped too.
void clipBelow(const GameNode& parent, const Rect& clip) {
    for (GameNode* child = parent.getFirstChild(); child; child = child->getNextSibling()) {
        if (isKindOf<Sprite>(child)) {
            static_cast<Sprite*>(child)->setClipRect(clip.x, clip.y, clip.w, clip.h);
        }
        clipBelow(*child, clip);
    }
}

} // namespace

Panel::Panel()
    : container_(new GameNode()) {
    addChild(container_.get());
}

Panel::Panel(ConfigNode& definition)
    : Sprite(definition)
    , container_(new GameNode()) {
    addChild(container_.get());
    // The container must exist by now, because Panel::add links each component to it.
    createComponents(*definition.getVector("components"), *this);
}

Panel::~Panel() = default;

GameNode* Panel::findComponent(const std::string& name) const {
    return findBelow(*container_, name);
}

bool Panel::add(GameNode* component) {
    if (component) {
        container_->addChild(component);
    }
    markChanged();
    return true;
}

// The component stays a child of the container here, so code that walks the children has to check
// the removed flag.
void Panel::remove(GameNode* component) {
    if (component) {
        component->setRemoved(true);
    }
    markChanged();
}

void Panel::applyClip() {
    const std::optional<Rect>& clip = getClipRect();
    if (!clip) {
        return;
    }
    clipBelow(*container_, *clip);
    markChanged();
}

void createComponents(ConfigVector& components, Panel& panel) {
    for (int i = 0; i < components.size(); ++i) {
        ConfigValue* element = components.elementAt(i);
        if (!element || !element->isNode()) {
            continue;
        }
        Object* made = ClassRegistry::get()->createFromNode(element);
        if (isKindOf<GameNode>(made)) {
            // Through the panel's own add: a scroll panel takes its content into its inner
            // panel. While a panel is being constructed this is still Panel::add.
            panel.add(static_cast<GameNode*>(made));
        } else if (made) {
            // Something that is no node cannot be shown; it was made for nobody.
            made->addRef();
            made->release();
        }
    }
}
