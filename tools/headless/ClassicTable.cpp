/*
 * Brings one puzzle of the challenge into play on the classic screen without a user. It picks the
 * category and puzzle, creates or reuses the two screens, fills in options and drawers, and has a
 * piece generator on the challenge screen cut the pieces. The game advances only through the
 * frames run here, so each wait is a number of frames, and the start dialog is answered with a
 * mouse click at its OK button.
 */
#include "tools/headless/ClassicTable.h"

#include "framework/core/resources/ResourceManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "game/data/GameDefinitions.h"
#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"

namespace {

constexpr const char* kModeScreen = "CHALLENGE_SCREEN";
constexpr const char* kClassicScreen = "PCLASSIC_SCREEN";
constexpr const char* kDrawerSection = "defaultSection";
// The start dialog slides in, and after its OK every piece drops in within 1.2 seconds.
constexpr int kDialogFrames = 60;
constexpr int kDropInFrames = 90;
// An upper bound, not a fixed wait: the loop stops as soon as the classic screen is current.
constexpr int kCutFrameLimit = 2000;

// Gives null both for a resource that cannot be had and for one that is not a PixelBuffer; the
// kind is checked before the cast.
PixelBuffer* loaded(const std::string& name, const std::string& section) {
    Object* object = ResourceManager::get()->loadResource(name, section);
    return isKindOf<PixelBuffer>(object) ? static_cast<PixelBuffer*>(object) : nullptr;
}

Category* categoryOf(int index) {
    Challenge* challenge = findChallenge();
    if (!challenge || index < 0 || index >= static_cast<int>(challenge->categories.size())) {
        return nullptr;
    }
    return challenge->categories[index].get();
}

// The challenge screen hosts the loading dialog, as the puzzle selection leaves it.
Scene& modeScreen(SceneManager& scenes) {
    Scene* screen = scenes.getScene(kModeScreen);
    if (!screen) {
        screen = new MainPuzzleScreen();
        scenes.registerScene(kModeScreen, screen);
    }
    // Skipped when the screen is already current. Otherwise one update follows, so that the switch
    // has taken place before the screen is used as host.
    if (scenes.getCurrentScene() != screen) {
        scenes.setNextScene(screen);
        scenes.update(HeadlessGame::kFrameMs);
    }
    return *screen;
}

// The game context remembers the screen, so a second puzzle in the same game reuses it instead of
// registering another.
ClassicPuzzleScreen& classicScreen(HeadlessGame& game) {
    if (!game.context().classicScreen) {
        auto* screen = new ClassicPuzzleScreen();
        game.scenes().registerScene(kClassicScreen, screen);
        game.context().classicScreen = screen;
    }
    return *game.context().classicScreen;
}

void prepare(ClassicPuzzleScreen& screen, Category& category, Puzzle& puzzle,
             const ClassicStart& start) {
    const std::string background = category.backgroundFile;
    screen.puzzle = &puzzle;
    screen.setBackground(loaded(background, PuzzleScreen::kManualSection),
                         loaded(background + "_MENU", PuzzleScreen::kManualSection),
                         category.offsetX, category.offsetY);
    // The category IDs count from 1 and the background index from 0, so ID 3 gives index 2.
    screen.options.backgroundIndex = category.categoryID - 1;
    // The start can add decoys but not take them away: false leaves the category's own setting in
    // force.
    screen.options.decoys = start.decoys || category.dummyPieces;
    screen.options.extraBorder = category.extraBorder;
    screen.options.pieceShape = category.pieceShape;
    // A size of 0 keeps the category's. With 3 in the start and 2 in the category, the pieces get
    // size 3.
    screen.options.pieceSize = start.pieceSize > 0 ? start.pieceSize : category.pieceSize;
    screen.options.rotation = category.rotation;
    // The options come first, because the grid is worked out from the piece size set above.
    screen.startPuzzle();
    screen.setGridFromPieceSize();
    PixelBuffer* tray = findImageResource("TRAY", kDrawerSection);
    PixelBuffer* pieces = findImageResource("TRAY_PUZZLE_ICON", kDrawerSection);
    screen.createLeftTray(tray, pieces);
    screen.createRightTray(tray, pieces);
    screen.createPreviewTray(tray, findImageResource("TRAY_PREVIEW_ICON", kDrawerSection));
    screen.createToolsTray(tray, findImageResource("TRAY_TOOLS_ICON", kDrawerSection));
}

} // namespace

// Returns null for a category or puzzle index out of range, when no generator can be had, or when
// the cut does not lead to the classic screen within the frame limit. The indexes are checked
// before any screen is created or changed.
ClassicPuzzleScreen* startClassicPuzzle(HeadlessGame& game, const ClassicStart& start) {
    Category* category = categoryOf(start.category);
    if (!category || start.puzzle < 0 ||
        start.puzzle >= static_cast<int>(category->puzzles.size())) {
        return nullptr;
    }
    Puzzle& puzzle = *category->puzzles[start.puzzle];
    SceneManager& scenes = game.scenes();
    Scene& host = modeScreen(scenes);
    ClassicPuzzleScreen& screen = classicScreen(game);
    prepare(screen, *category, puzzle, start);

    auto* generator =
        asPieceGenerator(host.getOrCreateComponent(PieceGenerator::kDefinition, true));
    if (!generator) {
        return nullptr;
    }
    host.addComponent(generator);
    generator->setScreen(&screen);
    generator->initClassic();
    for (int frame = 0; frame < kCutFrameLimit && scenes.getCurrentScene() != &screen; ++frame) {
        game.frames(1);
    }
    if (scenes.getCurrentScene() != &screen) {
        return nullptr;
    }
    game.frames(kDialogFrames);
    auto* startDialog = asDialog(screen.getComponent(PuzzleScreen::kStartDialog));
    auto* ok = startDialog
                   ? static_cast<Sprite*>(startDialog->findComponent(PuzzleScreen::kOkButton))
                   : nullptr;
    if (ok) {
        // Aims at the middle of the button: at x 300 with a width of 80 the click lands on 340.
        game.click(ok->getAbsoluteX() + ok->getWidth() / 2,
                   ok->getAbsoluteY() + ok->getHeight() / 2);
    }
    game.frames(kDropInFrames);
    return &screen;
}
