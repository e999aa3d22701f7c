/*
 * Casts a component found by name only after its class info confirms the kind, so one of another
 * kind gives null, not a wrongly typed pointer.
 */
#include "game/shell/dialogs/DialogLookup.h"

#include "framework/widgets/panels/Panel.h"
#include "framework/widgets/text/Label.h"

Label* findLabel(const Panel& dialog, const char* name) {
    GameNode* found = dialog.findComponent(name);
    return isKindOf<Label>(found) ? static_cast<Label*>(found) : nullptr;
}

Sprite* findSprite(const Panel& dialog, const char* name) {
    GameNode* found = dialog.findComponent(name);
    return isKindOf<Sprite>(found) ? static_cast<Sprite*>(found) : nullptr;
}
