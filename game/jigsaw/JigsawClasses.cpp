#include "game/jigsaw/JigsawClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/widgets/controls/Button.h"
#include "game/jigsaw/dialogs/DialogPainterVantry.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/MenuPanel.h"

void registerJigsawClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("MainPuzzleScreen", &createFromDefinition<MainPuzzleScreen>);
    registry.registerCreator("DialogVantry", &createFromDefinition<DialogVantry>);
    registry.registerCreator("DialogSpecial", &createFromDefinition<DialogSpecial>);
    registry.registerCreator("DialogPainterVantry", &createFromDefinition<DialogPainterVantry>);
    registry.registerCreator("GameMenu", &createFromDefinition<GameMenu>);
    registry.registerCreator("MenuPanel", &createFromDefinition<MenuPanel>);
    registry.registerCreator("ArrowHelp", &createFromDefinition<ArrowHelp>);

    DefinitionNeeds& needs = definitionNeeds();
    // Every message dialog closes on the OK button its constructor wires.
    needs.everyDefinitionOf(JIGSAW_KIND(DialogSpecial))
        .component(DialogSpecial::kOkButton, JIGSAW_KIND(Button));
}
