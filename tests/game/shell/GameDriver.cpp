/*
 * Drives the game from test code by standing in for its main loop. Input helpers turn clicks, keys
 * and text into SDL events and push them, but nothing reacts until pass() runs and hands over a
 * waiting message or ticks a frame. The waits and time skips are built on pass(), and the steps at
 * the end chain them into whole player actions. Start comes first, since the helpers look up the
 * renderer and scene manager through their singletons. A failed ASSERT returns from its own
 * helper, so callers wrap the steps in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/game/shell/GameDriver.h"

#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/LoadingScreen.h"
#include "game/shell/screens/TitleScreen.h"
#include "platform/input/MessageQueue.h"

#include <gtest/gtest.h>

// A fatal assertion can leave a test before it reaches stop(), so a game still started is shut
// down here.
GameDriver::~GameDriver() {
    if (started_) {
        stop();
    }
}

StartUpResult GameDriver::start() {
    // A restart needs a fresh run and a cleared quit flag, or a wait on quitPosted() would end at
    // once on the previous run's quit. The frame count carries on.
    run_ = GameRun();
    quitPosted_ = false;
    const StartUpResult result = startUp(run_);
    // A start that failed for another reason than kAlreadyRunning still counts as started, so
    // stop() shuts down whatever it had set up.
    started_ = result != StartUpResult::kAlreadyRunning;
    return result;
}

void GameDriver::stop() {
    shutDown(run_);
    started_ = false;
}

// --- Passes of the main loop ----------------------------------------------------------------

void GameDriver::dispatch(const platform::Message& message) {
    if (message.message == platform::WM_QUIT) {
        quitPosted_ = true;
    } else {
        Renderer::get()->windowProcedure(message);
    }
}

void GameDriver::pass() {
    platform::Message message;
    if (platform::mainQueue().peek(message)) {
        dispatch(message);
    } else {
        FrameScheduler::get()->tick();
        ++frames_;
    }
}

// The condition is asked after a pass, so one that already holds still costs a pass, and a limit
// of 0 gives false without asking.
bool GameDriver::runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        pass();
        if (done()) {
            return true;
        }
    }
    return false;
}

void GameDriver::runFor(int milliseconds) {
    const std::uint32_t end = clock_.milliseconds() + static_cast<std::uint32_t>(milliseconds);
    // The signed difference survives the 32-bit clock wrapping: from 0xFFFFFFF0, 100 ms end at
    // 0x54, and 0x54 - 0xFFFFFFF0 is still 100. The passes themselves must move the clock, or the
    // loop would not end.
    while (static_cast<std::int32_t>(end - clock_.milliseconds()) > 0) {
        pass();
    }
}

void GameDriver::skip(int milliseconds) {
    // Input pushed earlier is handled before the time moves, so it does not arrive late by the
    // skipped span.
    deliver();
    // 250 ms run as frames of 100, 100 and 50; zero or less just delivers the waiting messages.
    for (int left = milliseconds; left > 0; left -= kBulkFrameMs) {
        // The frame finds its period long over and runs at once, with all that time elapsed.
        clock_.advance(static_cast<std::uint32_t>(std::min(left, kBulkFrameMs)));
        const int before = frames_;
        // A pass may be spent on a message instead of a frame, so passes go on until the frame
        // count moves.
        while (frames_ == before) {
            pass();
        }
    }
}

bool GameDriver::skipUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        // Unlike runUntil(), this asks before each frame and once more after the last, so a
        // condition that already holds costs no time.
        if (done()) {
            return true;
        }
        skip(kBulkFrameMs);
    }
    return done();
}

void GameDriver::deliver() {
    platform::Message message;
    while (platform::mainQueue().peek(message)) {
        dispatch(message);
    }
}

// --- Host input -----------------------------------------------------------------------------

Uint32 GameDriver::windowId() {
    return SDL_GetWindowID(static_cast<SDL_Window*>(Renderer::get()->getWindow().handle()));
}

void GameDriver::push(SDL_Event& event) {
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void GameDriver::moveTo(int x, int y, bool leftHeld) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = windowId();
    move.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    move.motion.x = x;
    move.motion.y = y;
    push(move);
}

namespace {

void pushButton(Uint32 type, int x, int y) {
    SDL_Event button{};
    button.type = type;
    button.button.windowID = GameDriver::windowId();
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&button), 1);
}

} // namespace

void GameDriver::press(int x, int y) {
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
}

void GameDriver::release(int x, int y) {
    pushButton(SDL_MOUSEBUTTONUP, x, y);
}

void GameDriver::click(int x, int y) {
    moveTo(x, y);
    press(x, y);
    release(x, y);
}

void GameDriver::clickOn(const GameNode* node) {
    // The cast below is valid just for a Sprite; a node of another kind fails here, before an
    // event is pushed.
    ASSERT_TRUE(isKindOf<Sprite>(node));
    const auto& sprite = static_cast<const Sprite&>(*node);
    // A sprite at x 200 with width 50 is clicked at 225.
    click(sprite.getAbsoluteX() + sprite.getWidth() / 2,
          sprite.getAbsoluteY() + sprite.getHeight() / 2);
    runFor(100);
}

void GameDriver::closeWindow() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    push(event);
}

void GameDriver::type(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId();
    // Longer text is cut to fit the event's fixed buffer, terminator included.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    push(event);
}

void GameDriver::key(SDL_Keycode sym) {
    for (Uint32 eventType : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = eventType;
        event.key.windowID = windowId();
        event.key.state = eventType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sym;
        push(event);
    }
}

void GameDriver::keys(const char* letters) {
    for (const char* letter = letters; *letter; ++letter) {
        // SDL key codes of lowercase letters equal their character codes, so letters are to be
        // given in lowercase.
        key(static_cast<SDL_Keycode>(*letter));
    }
}

// --- What the player sees -------------------------------------------------------------------

Scene* GameDriver::current() {
    return SceneManager::get()->getCurrentScene();
}

Scene* GameDriver::screen(const char* name) {
    return SceneManager::get()->getScene(name);
}

GameNode* GameDriver::part(const char* dialog, const char* name) {
    Scene* scene = current();
    // A missing scene, or a dialog not added to it, gives null, which lets waits poll this before
    // the dialog exists.
    Dialog* shown =
        scene && scene->isComponentAdded(dialog) ? asDialog(scene->getComponent(dialog)) : nullptr;
    return shown ? shown->findComponent(name) : nullptr;
}

bool GameDriver::waitFor(const char* dialog, const char* name, int limit) {
    return skipUntil([&] { return part(dialog, name) != nullptr; }, limit);
}

void GameDriver::answer(const char* dialog, const char* button, int readMs) {
    // 300 bulk frames are 30 seconds of game time. Once this holds, part() below finds the button,
    // unless the dialog leaves during the reading time.
    ASSERT_TRUE(waitFor(dialog, button, 300)) << dialog;
    skip(readMs);
    clickOn(part(dialog, button));
    ASSERT_TRUE(waitGone(dialog)) << dialog;
}

bool GameDriver::waitGone(const char* dialog, int limit) {
    return skipUntil(
        [&] {
            Scene* scene = current();
            // With no current scene the dialog counts as gone.
            return !scene || !scene->isComponentAdded(dialog);
        },
        limit);
}

// --- Steps every start takes ----------------------------------------------------------------

void GameDriver::reachTitleScreen() {
    ASSERT_TRUE(skipUntil([] {
        auto* loading = static_cast<LoadingScreen*>(screen(GameApplication::kLoadingScreen));
        return current() == loading && loading->isLoadingDone();
    }));
    skip(1000);
    // The question is not there on every start, so its absence is no failure.
    if (GameNode* no = part(LoadingScreen::kFullScreenQuestion, "DIALOG_NO_BUTTON")) {
        clickOn(no);
        skip(1000);
    }
    click(400, 300);
    ASSERT_TRUE(skipUntil([] { return current() == screen(GameApplication::kTitleScreen); }));
}

void GameDriver::makePlayer(const char* name, bool enter) {
    ASSERT_TRUE(waitFor("DIALOGNEWPLAYER", "INPUTNAME"));
    skip(500);
    type(name);
    if (enter) {
        key(SDLK_RETURN);
    } else {
        skip(100);
        clickOn(part("DIALOGNEWPLAYER", "OK_BUTTON"));
    }
    // The dialog's input is handled over later frames; the current player being set is the sign
    // that the name was accepted.
    ASSERT_TRUE(skipUntil([] { return PlayerManager::get()->getCurrentPlayer() != nullptr; }));
    skip(500);
}

void GameDriver::openChallenge() {
    auto* title = static_cast<TitleScreen*>(screen(GameApplication::kTitleScreen));
    ASSERT_NE(title, nullptr);
    clickOn(title->findComponent(TitleScreen::kChallengeButton));
    auto* challenge = static_cast<ChallengeScreen*>(screen(ChallengeScreen::kName));
    ASSERT_TRUE(skipUntil([&] { return current() == challenge; }, 100));
    // A new player is shown the challenge's help first.
    ASSERT_NO_FATAL_FAILURE(answer(ChallengeScreen::kFirstVisitHelp, "OK_BUTTON"));
    ASSERT_TRUE(skipUntil([&] { return challenge->isReady(); }, 100));
}
