/*
 * Builds a menu panel from a child definition and lets a switch button show and hide it. The
 * constructor does the wiring; after that a click goes through onSwitch() to togglePanel(). The
 * panel's own visibility is the record of whether it is out.
 */
#include "game/jigsaw/widgets/GameMenu.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/widgets/WidgetConnection.h"
#include "game/jigsaw/widgets/MenuPanel.h"

JIGSAW_DEFINE_CLASS_INFO(GameMenu, Dialog)

GameMenu::GameMenu(ConfigNode& definition)
    : Dialog(definition) {
    GameNode* menuSwitch = findComponent(kSwitchButton);
    connectWidget(menuSwitch, this, &GameMenu::onSwitch, this);

    Holder<Object> made(ClassRegistry::get()->createFromNode(definition.getNode(kPanelNode)));
    // Without a usable panel the switch stays connected, but its clicks do nothing.
    if (!isKindOf<MenuPanel>(made.get())) {
        return;
    }
    panel_ = static_cast<MenuPanel*>(made.get());
    // Under the switch, so the switch stays on top of the panel it lets out.
    if (menuSwitch && menuSwitch->getParent()) {
        menuSwitch->insertBefore(panel_.get());
    } else {
        add(panel_.get());
    }
    // Taken before the panel moves to its hiding place, since togglePanel() needs it to bring the
    // panel back.
    panelY_ = panel_->getY();
    panel_->setY(kPanelHiddenY);
    panel_->setVisible(false);
    panel_->setActive(false);
}

GameMenu::~GameMenu() = default;

void GameMenu::togglePanel() {
    if (!panel_) {
        return;
    }
    // Input, visibility and position all follow from this one flag, so they change together.
    const bool out = !panel_->isVisible();
    panel_->setActive(out);
    panel_->setVisible(out);
    panel_->setY(out ? panelY_ : kPanelHiddenY);
}

void GameMenu::onSwitch(void* menu, Sprite* /*button*/) {
    static_cast<GameMenu*>(menu)->togglePanel();
}

bool GameMenu::isPanelOut() const {
    return panel_ && panel_->isVisible();
}

GameMenu* asGameMenu(GameNode* node) {
    return isKindOf<GameMenu>(node) ? static_cast<GameMenu*>(node) : nullptr;
}
