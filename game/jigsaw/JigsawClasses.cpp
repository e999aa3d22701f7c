#include "game/jigsaw/JigsawClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/widgets/controls/Button.h"
#include "game/jigsaw/dialogs/DialogPainterVantry.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"

void registerJigsawClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("MainPuzzleScreen", &createFromDefinition<MainPuzzleScreen>);
    registry.registerCreator("DialogVantry", &createFromDefinition<DialogVantry>);
    registry.registerCreator("DialogSpecial", &createFromDefinition<DialogSpecial>);
    registry.registerCreator("DialogPainterVantry", &createFromDefinition<DialogPainterVantry>);

    DefinitionNeeds& needs = definitionNeeds();
    // Every message dialog closes on the OK button its constructor wires.
    needs.everyDefinitionOf(JIGSAW_KIND(DialogSpecial))
        .component(DialogSpecial::kOkButton, JIGSAW_KIND(Button));
}
