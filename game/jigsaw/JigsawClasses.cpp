/*
 * Ties the game's screen, dialog and widget classes to the names they are created by, and declares
 * which definitions the game relies on and which components they need. registerJigsawClasses is
 * the single entry point: it fills the class registry first, then passes one shared
 * DefinitionNeeds object through the helpers for play, settings and help. A need pairs an id with
 * the expected class, so a control renamed or changed to another class has to be changed here too.
 */
#include "game/jigsaw/JigsawClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/panels/ScrollPanel.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/dialogs/DialogPainterVantry.h"
#include "game/jigsaw/dialogs/DialogSettings.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/MenuPanel.h"

namespace {

// The play screens: the loading dialog, both game menus with every button the two modes wire,
// the messages of the game menu and of a finished puzzle, and the drawers' help arrows.
void declarePlayNeeds(DefinitionNeeds& needs) {
    // Each component call in a chain belongs to the definition named at its head.
    needs.definition(PieceGenerator::kDefinition, JIGSAW_KIND(PieceGenerator))
        .component(PieceGenerator::kLoadingBar, JIGSAW_KIND(Sprite));
    // The five buttons that both menus share are declared once in this loop. What only one mode
    // uses follows in a separate chain for that menu.
    for (const char* menu : {"GAMEMENU_CLASSIC", "GAMEMENU_EXPRESS"}) {
        needs.definition(menu, JIGSAW_KIND(GameMenu))
            .component(GameMenu::kSwitchButton, JIGSAW_KIND(Button))
            .component(PuzzleScreen::kPauseButton, JIGSAW_KIND(Button))
            .component(PuzzleScreen::kHelpButton, JIGSAW_KIND(Button))
            .component(PuzzleScreen::kSettingsButton, JIGSAW_KIND(Button))
            .component(PuzzleScreen::kExitButton, JIGSAW_KIND(Button));
    }
    // Names the classic menu again to add its own two controls. SHOWEDGES_BUTTON is expected to be
    // a Switch despite its name, unlike the plain Button for sorting.
    needs.definition("GAMEMENU_CLASSIC", JIGSAW_KIND(GameMenu))
        .component("SORTPIECES_BUTTON", JIGSAW_KIND(Button))
        .component("SHOWEDGES_BUTTON", JIGSAW_KIND(Switch));
    // The express menu needs two labels besides its buttons, one for hints and one for when there
    // are no more.
    needs.definition("GAMEMENU_EXPRESS", JIGSAW_KIND(GameMenu))
        .component("SHOWIMAGE_BUTTON", JIGSAW_KIND(Button))
        .component("HINT_BUTTON", JIGSAW_KIND(Button))
        .component("HINT_LABEL", JIGSAW_KIND(Label))
        .component("NOMOREHINTS_LABEL", JIGSAW_KIND(Label));
    needs.definition(PuzzleScreen::kPauseDialog, JIGSAW_KIND(Dialog))
        .component(PuzzleScreen::kOkButton, JIGSAW_KIND(Button));
    // Unlike the pause dialog, this one also needs a label for its text.
    needs.definition(PuzzleScreen::kFinishedDialog, JIGSAW_KIND(Dialog))
        .component(PuzzleScreen::kOkButton, JIGSAW_KIND(Button))
        .component(PuzzleScreen::kFinishedText, JIGSAW_KIND(Label));
    // These four are named one by one because the play screen refers to them by id. Their arrow
    // and text are left to the rule for every ArrowHelp below, which covers them as well.
    for (const char* help : {PuzzleScreen::kPreviewHelp, PuzzleScreen::kToolsHelp,
                             PuzzleScreen::kLeftHelp, PuzzleScreen::kRightHelp}) {
        needs.definition(help, JIGSAW_KIND(ArrowHelp));
    }
    needs.everyDefinitionOf(JIGSAW_KIND(ArrowHelp))
        .component(ArrowHelp::kArrow, JIGSAW_KIND(Sprite))
        .component(ArrowHelp::kText, JIGSAW_KIND(Label));
}

// The settings dialog and the credits it opens.
void declareSettingsNeeds(DefinitionNeeds& needs) {
    // The two volume controls are sliders and the two on/off options are switches, so exchanging
    // one kind for the other in the definition breaks this need.
    needs.definition(DialogSettings::kDefinitionId, JIGSAW_KIND(DialogSettings))
        .component(DialogSettings::kEffectsSlider, JIGSAW_KIND(Slider))
        .component(DialogSettings::kMusicSlider, JIGSAW_KIND(Slider))
        .component(DialogSettings::kFullScreenSwitch, JIGSAW_KIND(Switch))
        .component(DialogSettings::kHintsSwitch, JIGSAW_KIND(Switch))
        .component(DialogSettings::kCreditsButton, JIGSAW_KIND(Button))
        .component(DialogSettings::kOkButton, JIGSAW_KIND(Button))
        .component(DialogSettings::kCancelButton, JIGSAW_KIND(Button));
    // The credits are a plain DialogVantry, not a DialogSettings, but their OK button goes by the
    // same id constant as the one in the settings dialog.
    needs.definition(DialogSettings::kCreditsId, JIGSAW_KIND(DialogVantry))
        .component(DialogSettings::kOkButton, JIGSAW_KIND(Button));
}

// The help pages.
void declareHelpNeeds(DefinitionNeeds& needs) {
    // The content label and the scroll panel are separate needs, as are the two paging buttons and
    // the footer.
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
    // The strings are written out apart from the class names, so renaming a class in the code does
    // not change the name it is registered under. Framework classes such as Button and Slider are
    // not registered here and appear only as expected kinds in the needs.
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("MainPuzzleScreen", &createFromDefinition<MainPuzzleScreen>);
    registry.registerCreator("DialogVantry", &createFromDefinition<DialogVantry>);
    registry.registerCreator("DialogSpecial", &createFromDefinition<DialogSpecial>);
    registry.registerCreator("DialogPainterVantry", &createFromDefinition<DialogPainterVantry>);
    registry.registerCreator("DialogSettings", &createFromDefinition<DialogSettings>);
    registry.registerCreator("DialogHelp", &createFromDefinition<DialogHelp>);
    registry.registerCreator("GameMenu", &createFromDefinition<GameMenu>);
    registry.registerCreator("MenuPanel", &createFromDefinition<MenuPanel>);
    registry.registerCreator("ArrowHelp", &createFromDefinition<ArrowHelp>);
    registry.registerCreator("PieceGenerator", &createFromDefinition<PieceGenerator>);

    DefinitionNeeds& needs = definitionNeeds();
    // Every message dialog closes on the OK button its constructor wires.
    needs.everyDefinitionOf(JIGSAW_KIND(DialogSpecial))
        .component(DialogSpecial::kOkButton, JIGSAW_KIND(Button));
    declarePlayNeeds(needs);
    declareSettingsNeeds(needs);
    declareHelpNeeds(needs);
}
