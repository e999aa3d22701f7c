#pragma once

class VantryPlayer;

// What the play screens read of the game around them.

// The current player as the game's player, or null when there is none.
VantryPlayer* currentVantryPlayer();

// The puzzle in play is a classic one (the game's play mode says so).
bool isClassicPlay();

// Marks the current player changed and writes the player files; nothing without a player.
void writePlayerFiles();
