/*
 * Gives the play screens the current player, the play mode and a way to save, and copes with a
 * missing player manager or game context by answering null or false or by writing nothing.
 */
#include "game/jigsaw/play/PlayContext.h"

#include "framework/core/players/PlayerManager.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/PuzzleCompletion.h"

VantryPlayer* currentVantryPlayer() {
    PlayerManager* manager = PlayerManager::get();
    Player* player = manager ? manager->getCurrentPlayer() : nullptr;
    // The kind check comes before the cast, so a player of another class counts as none.
    return isKindOf<VantryPlayer>(player) ? static_cast<VantryPlayer*>(player) : nullptr;
}

bool isClassicPlay() {
    return theGameContext && theGameContext->playMode == GameContext::kClassicPlay;
}

void writePlayerFiles() {
    if (PlayerManager* manager = PlayerManager::get()) {
        saveProgress(*manager);
    }
}
