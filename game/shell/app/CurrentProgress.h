#pragma once

class PlayerProgress;

// The current player's progress record, or null while there is no player (or no player
// manager). The record belongs to the player; it goes when another player is selected.
PlayerProgress* currentPlayerProgress();
