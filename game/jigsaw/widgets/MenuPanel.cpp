/*
 * Passes its definition straight to the dialog and adds only its class info.
 */
#include "game/jigsaw/widgets/MenuPanel.h"

JIGSAW_DEFINE_CLASS_INFO(MenuPanel, Dialog)

MenuPanel::MenuPanel(ConfigNode& definition)
    : Dialog(definition) {}

MenuPanel::~MenuPanel() = default;
