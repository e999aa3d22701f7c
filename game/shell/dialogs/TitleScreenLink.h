#pragma once

#include <string>

class Scene;
class VantryPlayer;

// How the player dialogs reach the title screen, the screen they are opened from: they greet
// the player chosen there and open or close its collection button for that player. The title
// screen is the scene registered under kTitleScreenName; it installs its greeting with
// setWelcomeHook when it is made.
inline constexpr const char* kTitleScreenName = "TITLE_SCREEN";
inline constexpr const char* kTitleCollectionButton = "BUTTON_COLLECTION";

// Greets `playerName` on `titleScreen` (the title screen shows its welcome text and its button
// to change the player).
using WelcomeHook = void (*)(Scene& titleScreen, const std::u16string& playerName);

// Installs the greeting; null removes it.
void setWelcomeHook(WelcomeHook hook);
WelcomeHook getWelcomeHook();

// The registered title screen, or null.
Scene* findTitleScreen();
// Greets `playerName` on the title screen through the hook; nothing without either.
void welcomeOnTitleScreen(const std::u16string& playerName);

// The current player, when there is one and it is the game's kind of player.
VantryPlayer* currentGamePlayer();
// Whether the current player may play the collection: the first challenge level is finished,
// or everything is unlocked. False without a player.
bool currentPlayerHasCollection();
// Enables the title screen's collection button when the current player has the collection,
// disables it otherwise.
void updateTitleCollectionButton();
