/*
 * Sets up a challenge puzzle on the classic screen and drives it into play. playClassicPuzzle
 * makes the challenge screen current, lets startClassicPuzzle configure the classic screen and
 * begin the cut, then runs frames until the scene changes and the pieces have dropped in. Used
 * alone, startClassicPuzzle leaves the cut running, and its caller has to supply the frames. The
 * scene manager and theGameContext are shared by all steps and must exist beforehand.
 */
#include "tools/screenshots/ClassicPuzzleStart.h"

#include "framework/core/resources/ResourceManager.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/GameDefinitions.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "game/shell/dialogs/puzzles/PlayScreens.h"
#include "tools/screenshots/HeadlessGame.h"

namespace {

constexpr const char* kClassicScreen = "PCLASSIC_SCREEN";
constexpr const char* kModeScreen = "CHALLENGE_SCREEN";
// Long enough for the cut of 108 pieces and their decoys; then for the start dialog to slide
// in, and for every piece to drop in after its OK.
constexpr int kCutFrames = 2000;
constexpr int kDialogFrames = 60;
constexpr int kDropInFrames = 90;

PixelBuffer* loadPicture(const std::string& name) {
    Object* loaded = ResourceManager::get()->loadResource(name, PuzzleScreen::kManualSection);
    return isKindOf<PixelBuffer>(loaded) ? static_cast<PixelBuffer*>(loaded) : nullptr;
}

const Category* categoryOf(int index) {
    const Challenge* challenge = findChallenge();
    if (!challenge || index < 0 || index >= static_cast<int>(challenge->categories.size())) {
        return nullptr;
    }
    return challenge->categories[index].get();
}

} // namespace

// Looks the screen up under its scene name and creates it only when none of the right kind is
// found. Only a new one is written to the game context.
ClassicPuzzleScreen& classicScreen() {
    SceneManager& scenes = *SceneManager::get();
    if (auto* screen = asClassicPuzzleScreen(scenes.getScene(kClassicScreen))) {
        return *screen;
    }
    auto* screen = new ClassicPuzzleScreen();
    scenes.registerScene(kClassicScreen, screen);
    theGameContext->classicScreen = screen;
    return *screen;
}

// True means that the cut is under way, not that it is finished. A bad category or puzzle index
// returns false with the screen untouched, whereas a missing current scene is noticed only after
// the screen has been set up.
bool startClassicPuzzle(ClassicPuzzleScreen& screen, const ClassicStart& start) {
    const Category* category = categoryOf(start.category);
    if (!category || start.puzzle < 0 ||
        start.puzzle >= static_cast<int>(category->puzzles.size())) {
        return false;
    }
    theGameContext->screenContext = GameContext::kChallengeContext;
    screen.puzzle = category->puzzles[start.puzzle].get();
    screen.setBackground(loadPicture(category->backgroundFile),
                         loadPicture(category->backgroundFile + "_MENU"), category->offsetX,
                         category->offsetY);
    // Turns an ID counted from 1 into an index counted from 0: category ID 1 uses background 0.
    screen.options.backgroundIndex = category->categoryID - 1;
    screen.options.decoys = start.decoys || category->dummyPieces;
    screen.options.extraBorder = category->extraBorder;
    screen.options.pieceShape = category->pieceShape;
    // Zero means the category's own size; anything above it takes its place.
    screen.options.pieceSize = start.pieceSize > 0 ? start.pieceSize : category->pieceSize;
    screen.options.rotation = category->rotation;
    screen.startPuzzle();
    screen.setGridFromPieceSize();
    playscreens::giveDrawers(screen);
    // The cut as the puzzle selection starts it, with the game's transition to the screen.
    if (!SceneManager::get()->getCurrentScene()) {
        return false;
    }
    playscreens::startCut(screen);
    return playscreens::isCutUnderWay();
}

ClassicPuzzleScreen* playClassicPuzzle(HeadlessGame& game, const ClassicStart& start) {
    SceneManager& scenes = game.scenes();
    if (!scenes.getScene(kModeScreen)) {
        scenes.registerScene(kModeScreen, new MainPuzzleScreen());
    }
    // startClassicPuzzle refuses to cut without a current scene, so the challenge screen is made
    // current first, with one frame for the switch.
    scenes.setNextScene(scenes.getScene(kModeScreen));
    game.frames(1);
    ClassicPuzzleScreen& screen = classicScreen();
    if (!startClassicPuzzle(screen, start)) {
        return nullptr;
    }
    // Stops at the first frame that ends on the classic screen; if the limit runs out first, the
    // check below gives up with null.
    for (int frame = 0; frame < kCutFrames && scenes.getCurrentScene() != &screen; ++frame) {
        game.frames(1);
    }
    if (scenes.getCurrentScene() != &screen) {
        return nullptr;
    }
    game.frames(kDialogFrames);
    // Calls the start button's handler directly, so neither the dialog's position nor a mouse
    // message is needed. The frames before it let the dialog slide in first.
    PuzzleScreen::onStartButton(&screen, nullptr);
    game.frames(kDropInFrames);
    return &screen;
}
