/*
 * Turns a play mode into the name its screen is registered under, then asks the scene manager for
 * that screen.
 */
#include "game/shell/app/PlayScreens.h"

#include "framework/scenes/SceneManager.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/shell/app/GameApplication.h"

PuzzleScreen* playScreenOf(int playMode) {
    const SceneManager* manager = SceneManager::get();
    const char* name = playMode == GameContext::kExpressPlay   ? GameApplication::kExpressScreen
                       : playMode == GameContext::kClassicPlay ? GameApplication::kClassicScreen
                                                               : nullptr;
    Scene* screen = manager && name ? manager->getScene(name) : nullptr;
    // getScene returns a plain Scene, so the kind is checked before the cast.
    return isKindOf<PuzzleScreen>(screen) ? static_cast<PuzzleScreen*>(screen) : nullptr;
}
