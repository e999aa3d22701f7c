#include "game/shell/ShellClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/text/InputLabel.h"
#include "game/shell/dialogs/DialogNewPlayer.h"
#include "game/shell/dialogs/DialogPlayers.h"

void registerShellClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("DialogNewPlayer", &createFromDefinition<DialogNewPlayer>);
    registry.registerCreator("DialogPlayers", &createFromDefinition<DialogPlayers>);

    DefinitionNeeds& needs = definitionNeeds();
    needs.definition(DialogNewPlayer::kDefinitionId, JIGSAW_KIND(DialogNewPlayer))
        .component(DialogNewPlayer::kNameField, JIGSAW_KIND(InputLabel))
        .component(DialogNewPlayer::kOkButton, JIGSAW_KIND(Button));
    DefinitionNeed& players =
        needs.definition(DialogPlayers::kDefinitionId, JIGSAW_KIND(DialogPlayers));
    for (int i = 0; i < DialogPlayers::kNameButtonCount; ++i) {
        players.component(DialogPlayers::nameButtonName(i), JIGSAW_KIND(TextButton));
    }
    players.component(DialogPlayers::kAddButton, JIGSAW_KIND(Button))
        .component(DialogPlayers::kRemoveButton, JIGSAW_KIND(Button))
        .component(DialogPlayers::kOkButton, JIGSAW_KIND(Button));
}
