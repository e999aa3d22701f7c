#include "game/jigsaw/JigsawClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/panels/ScrollPanel.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/dialogs/DialogPainterVantry.h"
#include "game/jigsaw/dialogs/DialogSettings.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/MenuPanel.h"

namespace {

// The settings dialog and the credits it opens.
void declareSettingsNeeds(DefinitionNeeds& needs) {
    needs.definition(DialogSettings::kDefinitionId, JIGSAW_KIND(DialogSettings))
        .component(DialogSettings::kEffectsSlider, JIGSAW_KIND(Slider))
        .component(DialogSettings::kMusicSlider, JIGSAW_KIND(Slider))
        .component(DialogSettings::kFullScreenSwitch, JIGSAW_KIND(Switch))
        .component(DialogSettings::kHintsSwitch, JIGSAW_KIND(Switch))
        .component(DialogSettings::kCreditsButton, JIGSAW_KIND(Button))
        .component(DialogSettings::kOkButton, JIGSAW_KIND(Button))
        .component(DialogSettings::kCancelButton, JIGSAW_KIND(Button));
    needs.definition(DialogSettings::kCreditsId, JIGSAW_KIND(DialogVantry))
        .component(DialogSettings::kOkButton, JIGSAW_KIND(Button));
}

// The help pages.
void declareHelpNeeds(DefinitionNeeds& needs) {
    needs.definition(DialogHelp::kDefinitionId, JIGSAW_KIND(DialogHelp))
        .component(DialogHelp::kFooter, JIGSAW_KIND(Label))
        .component(DialogHelp::kContent, JIGSAW_KIND(Label))
        .component(DialogHelp::kTextPanel, JIGSAW_KIND(ScrollPanel))
        .component(DialogHelp::kPrevButton, JIGSAW_KIND(Button))
        .component(DialogHelp::kNextButton, JIGSAW_KIND(Button))
        .component(DialogHelp::kOkButton, JIGSAW_KIND(Button));
}

} // namespace

void registerJigsawClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("MainPuzzleScreen", &createFromDefinition<MainPuzzleScreen>);
    registry.registerCreator("DialogVantry", &createFromDefinition<DialogVantry>);
    registry.registerCreator("DialogSpecial", &createFromDefinition<DialogSpecial>);
    registry.registerCreator("DialogPainterVantry", &createFromDefinition<DialogPainterVantry>);
    registry.registerCreator("GameMenu", &createFromDefinition<GameMenu>);
    registry.registerCreator("MenuPanel", &createFromDefinition<MenuPanel>);
    registry.registerCreator("ArrowHelp", &createFromDefinition<ArrowHelp>);
    registry.registerCreator("DialogSettings", &createFromDefinition<DialogSettings>);
    registry.registerCreator("DialogHelp", &createFromDefinition<DialogHelp>);

    DefinitionNeeds& needs = definitionNeeds();
    // Every message dialog closes on the OK button its constructor wires.
    needs.everyDefinitionOf(JIGSAW_KIND(DialogSpecial))
        .component(DialogSpecial::kOkButton, JIGSAW_KIND(Button));
    declareSettingsNeeds(needs);
    declareHelpNeeds(needs);
}
