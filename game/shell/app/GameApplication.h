#pragma once

#include "game/jigsaw/GameContext.h"

#include <string>

class Scene;
class Sprite;

// The one application object: it builds and registers the game's screens under their fixed
// names, asks for the loading screen first, carries the running flag that ends the main loop
// and owns the quit question. The main routine makes it once every framework service exists
// and destroys it after all of them are gone; the shell reaches it through theGameApplication,
// the game layer through theGameContext.
class GameApplication : public GameContext {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kLoadingScreen = "LOADING_SCREEN";
    static constexpr const char* kTitleScreen = "TITLE_SCREEN";
    static constexpr const char* kChallengeScreen = "CHALLENGE_SCREEN";
    static constexpr const char* kCollectionScreen = "COLLECTION_SCREEN";
    static constexpr const char* kExpressScreen = "PEXPRESS_SCREEN";
    static constexpr const char* kClassicScreen = "PCLASSIC_SCREEN";
    static constexpr const char* kQuitQuestion = "DIALOGQUIT";

    // Builds every screen, registers each with the scene manager and asks for the loading
    // screen for the first frame.
    explicit GameApplication(bool smallScreen);
    ~GameApplication() override;

    // Asks the current screen's quit question; nothing when that screen shows it already.
    void showQuitDialog() override;

    // The quit question's buttons. A button callback that asks the question, for the title
    // bar's close button and the title screen's quit button.
    static void onQuitButton(void* userData, Sprite* button);
    // Yes: the main loop ends after the pass that handles it; shut-down then saves.
    static void onQuitYes(void* application, Sprite* button);
    // No: the question slides out and is forgotten, so the next one is made afresh.
    static void onQuitNo(void* scene, Sprite* button);

private:
    void registerScreens();
};

// The one application, or null when there is none.
extern GameApplication* theGameApplication;
