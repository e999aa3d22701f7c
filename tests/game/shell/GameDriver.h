#pragma once

// The game as a player meets it: started and run on the real services with the shipped data,
// driven only by host input events that go through the input translator and the window
// procedure to the screens, on a clock the test moves. The end-to-end tests and the
// playthrough share this driver.

#include "framework/scenes/Scene.h"
#include "game/shell/app/GameRun.h"
#include "platform/input/Messages.h"
#include "tests/support/ManualClock.h"

#include <SDL.h>

#include <cstdint>
#include <functional>

class GameNode;

class GameDriver {
public:
    // Every wait of the driver ends after this many passes of the main loop at most: a game
    // that never gets there hangs, and the wait says so instead.
    static constexpr int kDefaultPassLimit = 5000;
    // Frames in bulk are this long: time passes with few frames where nothing waits on them.
    static constexpr int kBulkFrameMs = 100;

    explicit GameDriver(ManualClock& clock)
        : clock_(clock) {}
    ~GameDriver();

    // Start-up and shut-down of the game, as the program runs them around its main loop.
    StartUpResult start();
    void stop();
    bool isStarted() const { return started_; }
    GameRun& run() { return run_; }

    // --- Passes of the main loop --------------------------------------------------------

    // One pass: a waiting message to the window, or else one frame.
    void pass();
    // Passes until `done` holds, at most `limit`; whether it came to hold.
    bool runUntil(const std::function<bool()>& done, int limit = kDefaultPassLimit);
    // Frames at the game's own pace for `milliseconds`, with whatever messages come.
    void runFor(int milliseconds);
    // `milliseconds` pass in frames of kBulkFrameMs each (the last one shorter), every host
    // event pushed before delivered first.
    void skip(int milliseconds);
    // Frames in bulk until `done` holds, at most `limit` of them; whether it came to hold.
    bool skipUntil(const std::function<bool()>& done, int limit = kDefaultPassLimit);
    // Frames run since the driver was made, over every start.
    int frames() const { return frames_; }
    bool quitPosted() const { return quitPosted_; }

    // --- Host input ---------------------------------------------------------------------

    static Uint32 windowId();
    // The pointer comes to (x, y) of the window, the left button held or not.
    static void moveTo(int x, int y, bool leftHeld = false);
    static void press(int x, int y);
    static void release(int x, int y);
    // A left click at (x, y), the pointer coming there first.
    static void click(int x, int y);
    // A click on the middle of a sprite, and a frame in bulk for what it starts.
    void clickOn(const GameNode* node);
    // The window's close box clicked: the game ends without a question.
    static void closeWindow();
    static void type(const char* text);
    static void key(SDL_Keycode sym);
    static void keys(const char* letters);
    // Every host event pushed so far has reached the window: the messages are handed out one a
    // pass, without a frame between them.
    void deliver();

    // --- What the player sees -----------------------------------------------------------

    static Scene* current();
    static Scene* screen(const char* name);
    // The component `name` of the dialog `dialog` of the current scene, once it is shown.
    static GameNode* part(const char* dialog, const char* name);
    // Frames in bulk until that component is shown.
    bool waitFor(const char* dialog, const char* name, int limit = kDefaultPassLimit);
    // Waits for `button` of the dialog `dialog`, reads it a moment and clicks it, and waits
    // until the dialog has gone.
    void answer(const char* dialog, const char* button, int readMs = 500);
    // Frames in bulk until the dialog `dialog` has left the current scene.
    bool waitGone(const char* dialog, int limit = kDefaultPassLimit);

    // --- Steps every start takes ---------------------------------------------------------

    // Past the loading screen (and a first run's full-screen question) to the title screen.
    void reachTitleScreen();
    // A new player named in the new-player dialog the title screen opens, with Enter or with a
    // click on OK.
    void makePlayer(const char* name, bool enter);
    // From the title screen to the challenge screen, its first-visit help answered, with its
    // tiles ready.
    void openChallenge();

private:
    static void push(SDL_Event& event);
    // A message taken from the queue goes to the window; the quit message ends the loop.
    void dispatch(const platform::Message& message);

    ManualClock& clock_;
    GameRun run_;
    bool started_ = false;
    bool quitPosted_ = false;
    int frames_ = 0;
};
