#pragma once

#include "framework/widgets/panels/Dialog.h"

class ConfigNode;

// The panel that drops out of the game menu: help, settings and leaving the puzzle. A plain
// dialog of its own class, so definitions can name it and the menu can find it among its
// children.
class MenuPanel : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit MenuPanel(ConfigNode& definition);
    ~MenuPanel() override;
};
