/*
 * Gives the puzzle dialogs one place to find the play screens, read and set the play mode, look
 * for save games and launch the cut. A dialog first prepares a screen and then calls startCut,
 * which puts the loading dialog on the current scene and tells it which screen to fill. The play
 * mode lives in the game context, not here, and without a context setting it has no effect.
 */
#include "game/shell/dialogs/puzzles/PlayScreens.h"

#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "game/data/GameDefinitions.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/screens/TransitionScreen.h"
#include "game/shell/app/PlayScreens.h"

namespace playscreens {

PuzzleScreen* classic() {
    return playScreenOf(GameContext::kClassicPlay);
}

PuzzleScreen* express() {
    return playScreenOf(GameContext::kExpressPlay);
}

PuzzleScreen* ofPlayMode(int mode) {
    return playScreenOf(mode == GameContext::kClassicPlay ? GameContext::kClassicPlay
                                                          : GameContext::kExpressPlay);
}

int playMode() {
    return theGameContext ? theGameContext->playMode : GameContext::kNotPlaying;
}

void setPlayMode(int mode) {
    if (theGameContext) {
        theGameContext->playMode = mode;
    }
}

// Any other kind of screen is left alone, so the cast below is reached only by a classic one. The
// four drawers share one picture, and the left and right ones share their icon as well.
void giveDrawers(PuzzleScreen& classicScreen) {
    if (!isKindOf<ClassicPuzzleScreen>(&classicScreen)) {
        return;
    }
    auto& classic = static_cast<ClassicPuzzleScreen&>(classicScreen);
    PixelBuffer* drawer = findImageResource(kDrawerImage, kDrawerSection);
    PixelBuffer* puzzleIcon = findImageResource(kPuzzleIcon, kDrawerSection);
    classic.createLeftTray(drawer, puzzleIcon);
    classic.createRightTray(drawer, puzzleIcon);
    classic.createPreviewTray(drawer, findImageResource(kPreviewIcon, kDrawerSection));
    classic.createToolsTray(drawer, findImageResource(kToolsIcon, kDrawerSection));
}

// The dialogs ask this before they start, so that a second click cannot cut the same screen again.
bool isCutUnderWay() {
    Scene* scene = currentScene();
    return scene && scene->isComponentAdded(PieceGenerator::kDefinition);
}

void startCut(PuzzleScreen& screen) {
    SceneManager* manager = SceneManager::get();
    Scene* scene = currentScene();
    if (!manager || !scene) {
        return;
    }
    auto* transition = new TransitionScreen();
    transition->setDuration(kTransitionMs);
    manager->setTransition(transition);
    GameNode* loading = scene->getOrCreateComponent(PieceGenerator::kDefinition, true);
    scene->addComponent(loading);
    // The generator gets its screen before it is initialised. Its way of cutting follows the play
    // mode and not the kind of `screen`, so the caller must have the mode set to match the screen
    // it passes.
    if (PieceGenerator* generator = asPieceGenerator(loading)) {
        generator->setScreen(&screen);
        if (playMode() == GameContext::kClassicPlay) {
            generator->initClassic();
        } else {
            generator->initExpress();
        }
    }
}

void reset(PuzzleScreen* screen) {
    if (screen) {
        screen->resetPuzzle();
    }
}

// Both screens are needed, since the play style is not known until the header has been read.
bool readSaveHeader(const Puzzle& puzzle) {
    PuzzleScreen* classicScreen = classic();
    PuzzleScreen* expressScreen = express();
    return classicScreen && expressScreen &&
           PuzzleScreen::readSaveHeader(&puzzle, *classicScreen, *expressScreen);
}

bool saveGameExists(const Puzzle& puzzle) {
    PlayerManager* players = PlayerManager::get();
    const Player* player = players ? players->getCurrentPlayer() : nullptr;
    // `players` needs no test of its own here: a player can only have come from an existing
    // manager.
    return player && players->saveGameExists(puzzle.dataFile, player->name());
}

} // namespace playscreens
