/*
 * Fills two tables for the shell: the class registry, which ties a class name written in a
 * definition to the function that creates the object, and the definition needs, which record the
 * definitions and components that the shell's code looks up by name. registerShellClasses fetches
 * both once and passes them through five helpers, one for each group of widgets. No dialog or
 * screen is created here; that comes later, when definitions are read. registerAllClasses puts the
 * lower layers' registrations before the shell's, and start-up calls it before it makes any
 * definition.
 */
#include "game/shell/ShellClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/graphics/GraphicsClasses.h"
#include "framework/scenes/SceneClasses.h"
#include "framework/widgets/WidgetClasses.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/InputLabel.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDataClasses.h"
#include "game/jigsaw/JigsawClasses.h"
#include "game/shell/app/GameApplication.h"
#include "game/shell/buttons/ImageSlider.h"
#include "game/shell/buttons/SpecialButton.h"
#include "game/shell/dialogs/DialogContinue.h"
#include "game/shell/dialogs/DialogFinishCategory.h"
#include "game/shell/dialogs/DialogNewPlayer.h"
#include "game/shell/dialogs/DialogPlayers.h"
#include "game/shell/dialogs/DialogStartupSettings.h"
#include "game/shell/dialogs/DialogYesNo.h"
#include "game/shell/dialogs/LockedMessage.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/LoadingScreen.h"
#include "game/shell/screens/TitleScreen.h"

namespace {

// The yes/no questions and the messages that report on the player's progress.
void registerQuestionsAndMessages(ClassRegistry& registry, DefinitionNeeds& needs) {
    // The string is the class name as definitions write it, and the compiler does not tie it to
    // the C++ name, so a renamed class must keep its string or the definitions must change with
    // it.
    registry.registerCreator("DialogYesNo", &createFromDefinition<DialogYesNo>);
    registry.registerCreator("DialogContinue", &createFromDefinition<DialogContinue>);
    registry.registerCreator("DialogFinishCategory", &createFromDefinition<DialogFinishCategory>);
    registry.registerCreator("DialogStartupSettings", &createFromDefinition<DialogStartupSettings>);

    // Whoever asks a question wires both of its buttons.
    needs.everyDefinitionOf(JIGSAW_KIND(DialogYesNo))
        .component(DialogYesNo::kYesButton, JIGSAW_KIND(Button))
        .component(DialogYesNo::kNoButton, JIGSAW_KIND(Button));
    // These four definitions differ by name only. Their buttons are covered by the need for the
    // whole kind above, so a further question is one more name in this list.
    for (const char* question : {GameApplication::kQuitQuestion, LoadingScreen::kFullScreenQuestion,
                                 DialogYesNo::kQuitPuzzle, DialogYesNo::kContinueSavedGame}) {
        needs.definition(question, JIGSAW_KIND(DialogYesNo));
    }
    // The need by name asks for this one definition with this kind; the need by kind below adds
    // the components that each definition of it must have.
    needs.definition(DialogContinue::kDefinition, JIGSAW_KIND(DialogContinue));
    needs.everyDefinitionOf(JIGSAW_KIND(DialogContinue))
        .component(DialogContinue::kPictureSprite, JIGSAW_KIND(Sprite))
        .component(DialogContinue::kGameModeLabel, JIGSAW_KIND(Label))
        .component(DialogContinue::kCategoryLabel, JIGSAW_KIND(Label))
        .component(DialogContinue::kDateLabel, JIGSAW_KIND(Label));

    needs.definition(DialogFinishCategory::kDefinition, JIGSAW_KIND(DialogFinishCategory));
    needs.everyDefinitionOf(JIGSAW_KIND(DialogFinishCategory))
        .component(DialogFinishCategory::kTextLabel, JIGSAW_KIND(Label))
        .component(DialogFinishCategory::kTitle, JIGSAW_KIND(Sprite));
    needs.definition(DialogStartupSettings::kDefinition, JIGSAW_KIND(DialogStartupSettings));
    needs.everyDefinitionOf(JIGSAW_KIND(DialogStartupSettings))
        .component(DialogStartupSettings::kHeaderLabel, JIGSAW_KIND(Label))
        .component(DialogStartupSettings::kExplanationLabel, JIGSAW_KIND(Label));
    // The label is asked of this one definition and not of the kind, because the first-visit helps
    // in registerScreens are DialogSpecial too and no such label is asked of them.
    needs.definition(lockedmessage::kDefinition, JIGSAW_KIND(DialogSpecial))
        .component(lockedmessage::kTextLabel, JIGSAW_KIND(Label));
}

// The player dialogs of the title screen.
void registerPlayerDialogs(ClassRegistry& registry, DefinitionNeeds& needs) {
    registry.registerCreator("DialogNewPlayer", &createFromDefinition<DialogNewPlayer>);
    registry.registerCreator("DialogPlayers", &createFromDefinition<DialogPlayers>);

    needs.definition(DialogNewPlayer::kDefinitionId, JIGSAW_KIND(DialogNewPlayer))
        .component(DialogNewPlayer::kNameField, JIGSAW_KIND(InputLabel))
        .component(DialogNewPlayer::kOkButton, JIGSAW_KIND(Button));
    // Held by reference so that the name buttons added in the loop land in the same recorded need
    // as the three buttons after it; a copy would lose them.
    DefinitionNeed& players =
        needs.definition(DialogPlayers::kDefinitionId, JIGSAW_KIND(DialogPlayers));
    // The names come from nameButtonName for 0 up to kNameButtonCount - 1, so raising the count
    // also demands more buttons of the definition: a count of 5 would ask for indexes 0 to 4.
    for (int i = 0; i < DialogPlayers::kNameButtonCount; ++i) {
        players.component(DialogPlayers::nameButtonName(i), JIGSAW_KIND(TextButton));
    }
    players.component(DialogPlayers::kAddButton, JIGSAW_KIND(Button))
        .component(DialogPlayers::kRemoveButton, JIGSAW_KIND(Button))
        .component(DialogPlayers::kOkButton, JIGSAW_KIND(Button));
}

// The shell's own widgets that definitions name.
void registerShellButtons(ClassRegistry& registry) {
    // Only creators are registered here. The needs for these kinds stand with their users: the
    // title screen's collection button and the puzzle options' background slider.
    registry.registerCreator("SpecialButton", &createFromDefinition<SpecialButton>);
    registry.registerCreator("ImageSlider", &createFromDefinition<ImageSlider>);
}

// The title screen, made from its definition, and the mode screens' first-visit helps.
void registerScreens(ClassRegistry& registry, DefinitionNeeds& needs) {
    // The title screen is the one screen with a creator, because GameApplication makes it through
    // the dialog factory; the others in its screen table are built with new.
    registry.registerCreator("TitleScreen", &createFromDefinition<TitleScreen>);
    needs.definition(TitleScreen::kDefinition, JIGSAW_KIND(TitleScreen))
        .component(TitleScreen::kChallengeButton, JIGSAW_KIND(Button))
        .component(TitleScreen::kCollectionButton, JIGSAW_KIND(SpecialButton))
        .component(TitleScreen::kOptionsButton, JIGSAW_KIND(Button))
        .component(TitleScreen::kHelpButton, JIGSAW_KIND(Button))
        .component(TitleScreen::kChangeNameButton, JIGSAW_KIND(Button))
        .component(TitleScreen::kQuitButton, JIGSAW_KIND(Button))
        .component(TitleScreen::kWelcomeLabel, JIGSAW_KIND(Label));
    // The mode screens are not built from definitions, so only their help dialogs are asked for,
    // by name and without any components.
    needs.definition(ChallengeScreen::kFirstVisitHelp, JIGSAW_KIND(DialogSpecial));
    needs.definition(CollectionScreen::kFirstVisitHelp, JIGSAW_KIND(DialogSpecial));
}

// The puzzle selections and the options of a collection puzzle.
void registerPuzzleDialogs(ClassRegistry& registry, DefinitionNeeds& needs) {
    registry.registerCreator("DialogPuzzleSelect", &createFromDefinition<DialogPuzzleSelect>);
    registry.registerCreator("DialogPuzzleSelectCollection",
                             &createFromDefinition<DialogPuzzleSelectCollection>);
    registry.registerCreator("PuzzleConfigDialog", &createFromDefinition<PuzzleConfigDialog>);

    needs.definition(ChallengeScreen::kSelectDialog, JIGSAW_KIND(DialogPuzzleSelect));
    needs.definition(CollectionScreen::kSelectDialog, JIGSAW_KIND(DialogPuzzleSelectCollection));
    // Stated once for PuzzleSelectDialog, so the OK button and the title need not be repeated for
    // the two selection dialogs above.
    needs.everyDefinitionOf(JIGSAW_KIND(PuzzleSelectDialog))
        .component(PuzzleSelectDialog::kOkButton, JIGSAW_KIND(Button))
        .component(PuzzleSelectDialog::kTitle, JIGSAW_KIND(Label));

    DefinitionNeed& options =
        needs.definition(PuzzleConfigDialog::kDefinition, JIGSAW_KIND(PuzzleConfigDialog));
    options.component(PuzzleConfigDialog::kBackgroundSlider, JIGSAW_KIND(ImageSlider))
        .component(PuzzleConfigDialog::kPicture, JIGSAW_KIND(Sprite))
        .component(PuzzleConfigDialog::kSizeLabel, JIGSAW_KIND(Label))
        .component(PuzzleConfigDialog::kClassicPanel, JIGSAW_KIND(GameNode))
        .component(PuzzleConfigDialog::kExpressPanel, JIGSAW_KIND(GameNode));
    // Rotate, border and style each appear twice, once under a classic and once under an express
    // name, and the definition needs both.
    for (const char* option :
         {PuzzleConfigDialog::kClassicRotate, PuzzleConfigDialog::kClassicBorder,
          PuzzleConfigDialog::kDecoys, PuzzleConfigDialog::kExpressRotate,
          PuzzleConfigDialog::kExpressBorder, PuzzleConfigDialog::kClassicStyle,
          PuzzleConfigDialog::kExpressStyle, PuzzleConfigDialog::kKnobShape,
          PuzzleConfigDialog::kZigZagShape}) {
        options.component(option, JIGSAW_KIND(Switch));
    }
    for (const char* button :
         {PuzzleConfigDialog::kFewerPieces, PuzzleConfigDialog::kMorePieces,
          PuzzleConfigDialog::kStartButton, PuzzleConfigDialog::kCancelButton}) {
        options.component(button, JIGSAW_KIND(Button));
    }
}

} // namespace

void registerShellClasses() {
    // Dereferenced at once, so a registry must be available when this runs.
    ClassRegistry& registry = *ClassRegistry::get();
    DefinitionNeeds& needs = definitionNeeds();
    registerQuestionsAndMessages(registry, needs);
    registerPlayerDialogs(registry, needs);
    registerShellButtons(registry);
    registerScreens(registry, needs);
    registerPuzzleDialogs(registry, needs);
}

void registerAllClasses() {
    // Start-up reaches this from startCoreServices, before "default.xml" is added; the dialog
    // factory gets "dialogs.xml" much later, once the display is open.
    registerCoreClasses();
    registerGraphicsClasses();
    registerWidgetClasses();
    registerSceneClasses();
    registerGameDataClasses();
    registerJigsawClasses();
    registerShellClasses();
}
