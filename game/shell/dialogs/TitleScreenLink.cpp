/*
 * Keeps the one greeting hook of the program and answers questions about the current player for
 * the title screen. The screen is looked up anew by its registered name on each call, so no
 * pointer to it is held here. Each step tolerates a missing scene manager, scene, hook, player or
 * button by doing nothing or returning null or false, which lets the dialogs call in at any time.
 */
#include "game/shell/dialogs/TitleScreenLink.h"

#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/dialogs/DialogLookup.h"

namespace {

WelcomeHook welcomeHook = nullptr;

} // namespace

void setWelcomeHook(WelcomeHook hook) {
    welcomeHook = hook;
}

WelcomeHook getWelcomeHook() {
    return welcomeHook;
}

Scene* findTitleScreen() {
    const SceneManager* manager = SceneManager::get();
    return manager ? manager->getScene(kTitleScreenName) : nullptr;
}

void welcomeOnTitleScreen(const std::u16string& playerName) {
    Scene* titleScreen = findTitleScreen();
    if (titleScreen && welcomeHook) {
        welcomeHook(*titleScreen, playerName);
    }
}

VantryPlayer* currentGamePlayer() {
    const PlayerManager* players = PlayerManager::get();
    Player* current = players ? players->getCurrentPlayer() : nullptr;
    return isKindOf<VantryPlayer>(current) ? static_cast<VantryPlayer*>(current) : nullptr;
}

bool currentPlayerHasCollection() {
    VantryPlayer* player = currentGamePlayer();
    if (!player) {
        return false;
    }
    // Reading the progress is possible only after the check above. An unlocked player passes even
    // with levelsFinished[0] still false.
    const PlayerProgress& progress = *player->getProgress();
    return progress.levelsFinished[0] || progress.allLevelsUnlocked;
}

void updateTitleCollectionButton() {
    Scene* titleScreen = findTitleScreen();
    if (Button* button =
            titleScreen ? findComponentOf<Button>(*titleScreen, kTitleCollectionButton) : nullptr) {
        button->setButtonEnabled(currentPlayerHasCollection());
    }
}
