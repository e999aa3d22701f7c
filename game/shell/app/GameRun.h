#pragma once

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/objects/Holder.h"
#include "game/shell/app/GameApplication.h"
#include "platform/input/InputTranslator.h"

#include <memory>
#include <string>

// What lives for the whole run besides the singletons: made by start-up, released last by
// shut-down.
struct GameRun {
    // Reads the top-level definition files: "default.xml", then the game data.
    Holder<ConfigDocument> definitions;
    // Where the settings are kept.
    std::string settingsKeyPath;
    // The desktop is no larger than the screen.
    bool smallScreen = false;
    bool videoStarted = false;
    // Turns the host's events into the window's messages while the display runs.
    std::unique_ptr<platform::InputTranslator> translator;
    // Made after every service and destroyed after all of them are gone.
    Holder<GameApplication> application;
};

enum class StartUpResult {
    // Every service runs and the loading screen is asked for: the main loop may start.
    kReady,
    // Another copy of the game runs; it was asked to come to the front. Start-up has released
    // what it made.
    kAlreadyRunning,
    // No window could be opened; shut-down releases what start-up made.
    kNoDisplay,
};

// Start-up, step by step, in the order each step needs the ones before: the log folder, plain
// file access, the texts and names of "default.xml", the single-instance check, the game data,
// sound, the resources of the first screens, the players, the settings, the window, the dialog
// definitions, the frames, the application with its screens, and the background loading of
// the rest.
StartUpResult startUp(GameRun& run);

// Shut-down after the main loop: the players and a puzzle in play are saved (when there is a
// player), the display closes, and the services are released in order, the application last.
void shutDown(GameRun& run);
// The same without saving, for a start-up that stopped half way.
void releaseServices(GameRun& run);
