/*
 * Finds the current player through the player manager and answers null when either is missing or
 * the player is no VantryPlayer.
 */
#include "game/shell/app/CurrentProgress.h"

#include "framework/core/players/PlayerManager.h"
#include "game/data/VantryPlayer.h"

PlayerProgress* currentPlayerProgress() {
    PlayerManager* players = PlayerManager::get();
    Player* player = players ? players->getCurrentPlayer() : nullptr;
    return isKindOf<VantryPlayer>(player) ? static_cast<VantryPlayer*>(player)->getProgress()
                                          : nullptr;
}
