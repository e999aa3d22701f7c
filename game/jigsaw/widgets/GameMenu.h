#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/panels/Dialog.h"

class ConfigNode;
class MenuPanel;
class Sprite;

// The menu bar along the top of a play screen. Its button "MENU_SWITCH" lets the menu panel
// ("MENUPANEL", a child definition of the menu's own) drop out under the bar and pulls it back.
// The panel is drawn under the switch; while it is in it waits hidden at y -500 and its input
// group is inactive, so its buttons take no clicks.
//
// The play screen puts the panel's group into its input handler itself (the panel is no
// component of the scene) and connects the buttons of both.
class GameMenu : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kSwitchButton = "MENU_SWITCH";
    static constexpr const char* kPanelNode = "MENUPANEL";
    // Where the panel waits while it is in.
    static constexpr int kPanelHiddenY = -500;

    explicit GameMenu(ConfigNode& definition);
    ~GameMenu() override;

    // Lets the panel out, or pulls it back in.
    void togglePanel();
    // The click callback of "MENU_SWITCH": the user data is the menu.
    static void onSwitch(void* menu, Sprite* button);

    bool isPanelOut() const;
    // Null when the definition names no panel of a known class.
    MenuPanel* getPanel() const { return panel_.get(); }
    // The panel's place when it is out.
    int getPanelY() const { return panelY_; }

private:
    Holder<MenuPanel> panel_;
    int panelY_ = 0;
};

// `node` as a game menu, or null when it is of another kind.
GameMenu* asGameMenu(GameNode* node);
