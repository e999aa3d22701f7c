// The game as a player meets it: started and run on the real services with the shipped data,
// driven only by host input events that go through the input translator and the window
// procedure to the screens, on a clock the test moves.

#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/text/Label.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/shell/app/GameRun.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/LoadingScreen.h"
#include "game/shell/screens/TitleScreen.h"
#include "platform/input/MessageQueue.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class EndToEndTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(startUp(run), StartUpResult::kReady); }
    void TearDown() override { shutDown(run); }

    // One pass of the main loop: a waiting message to the window, or else one frame.
    void pass() {
        platform::Message message;
        if (platform::mainQueue().peek(message)) {
            if (message.message != platform::WM_QUIT) {
                Renderer::get()->windowProcedure(message);
            }
        } else {
            FrameScheduler::get()->tick();
        }
    }
    // Passes until `done` holds, at most `limit`; whether it came to hold.
    bool runUntil(const std::function<bool()>& done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            pass();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    // Some frames for what just started to settle.
    void runFor(int milliseconds) {
        const std::uint32_t end = clock.milliseconds() + static_cast<std::uint32_t>(milliseconds);
        while (static_cast<std::int32_t>(end - clock.milliseconds()) > 0) {
            pass();
        }
    }

    static Uint32 windowId() {
        return SDL_GetWindowID(static_cast<SDL_Window*>(Renderer::get()->getWindow().handle()));
    }
    static void push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // A left click at (x, y) of the window, the pointer coming there first.
    static void click(int x, int y) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = windowId();
        move.motion.x = x;
        move.motion.y = y;
        push(move);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event button{};
            button.type = type;
            button.button.windowID = windowId();
            button.button.button = SDL_BUTTON_LEFT;
            button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            button.button.clicks = 1;
            button.button.x = x;
            button.button.y = y;
            push(button);
        }
    }
    // A click on the middle of a sprite of the screen.
    void clickOn(const GameNode* node) {
        ASSERT_TRUE(isKindOf<Sprite>(node));
        const auto& sprite = static_cast<const Sprite&>(*node);
        click(sprite.getAbsoluteX() + sprite.getWidth() / 2,
              sprite.getAbsoluteY() + sprite.getHeight() / 2);
        runFor(100);
    }
    static void type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId();
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        push(event);
    }
    static void keys(const char* letters) {
        for (const char* letter = letters; *letter; ++letter) {
            key(static_cast<SDL_Keycode>(*letter));
        }
    }
    static void key(SDL_Keycode sym) {
        for (Uint32 eventType : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = eventType;
            event.key.windowID = windowId();
            event.key.state = eventType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = sym;
            push(event);
        }
    }

    static Scene* current() { return SceneManager::get()->getCurrentScene(); }
    static Scene* screen(const char* name) { return SceneManager::get()->getScene(name); }
    // The component `name` of the dialog `dialog` of the current scene, once it is shown.
    static GameNode* part(const char* dialog, const char* name) {
        Scene* scene = current();
        Dialog* shown = scene && scene->isComponentAdded(dialog)
                            ? asDialog(scene->getComponent(dialog))
                            : nullptr;
        return shown ? shown->findComponent(name) : nullptr;
    }
    bool waitFor(const char* dialog, const char* name) {
        return runUntil([&] { return part(dialog, name) != nullptr; });
    }

    // Past the loading screen (and its first-run question) to the title screen.
    void reachTitleScreen() {
        ASSERT_TRUE(runUntil([] {
            auto* loading = static_cast<LoadingScreen*>(screen(GameApplication::kLoadingScreen));
            return current() == loading && loading->isLoadingDone();
        }));
        runFor(1000);
        if (GameNode* no = part(LoadingScreen::kFullScreenQuestion, "DIALOG_NO_BUTTON")) {
            clickOn(no);
            runFor(1000);
        }
        click(400, 300);
        ASSERT_TRUE(runUntil([] { return current() == screen(GameApplication::kTitleScreen); }));
    }

    // A new player named in the new-player dialog the title screen opens, with Enter or with a
    // click on OK.
    void makePlayer(const char* name, bool enter) {
        ASSERT_TRUE(waitFor("DIALOGNEWPLAYER", "INPUTNAME"));
        runFor(500);
        type(name);
        if (enter) {
            key(SDLK_RETURN);
        } else {
            runFor(100);
            clickOn(part("DIALOGNEWPLAYER", "OK_BUTTON"));
        }
        ASSERT_TRUE(runUntil([] { return PlayerManager::get()->getCurrentPlayer() != nullptr; }));
        runFor(500);
    }

    ManualClock clock;
    ScratchFolder scratch;
    GameRun run;
};

TEST_F(EndToEndTest, ANewPlayerStartsTheFirstChallengePuzzleOnTheClassicScreen) {
    reachTitleScreen();
    makePlayer("Tess", true);
    auto* title = static_cast<TitleScreen*>(screen(GameApplication::kTitleScreen));
    EXPECT_EQ(findComponentOf<Label>(*title, TitleScreen::kWelcomeLabel)->getText(),
              u"Welcome, Tess!");

    clickOn(title->findComponent(TitleScreen::kChallengeButton));
    auto* challenge = static_cast<ChallengeScreen*>(screen(ChallengeScreen::kName));
    ASSERT_TRUE(runUntil([&] { return current() == challenge; }));
    // A new player is shown the challenge's help first.
    ASSERT_TRUE(waitFor(ChallengeScreen::kFirstVisitHelp, "OK_BUTTON"));
    runFor(500);
    clickOn(part(ChallengeScreen::kFirstVisitHelp, "OK_BUTTON"));
    ASSERT_TRUE(runUntil([&] { return challenge->isReady(); }));
    runFor(500);

    clickOn(challenge->tileOfCategory(0));
    DialogPuzzleSelect* selection = challenge->getSelectDialog();
    ASSERT_TRUE(runUntil([&] { return selection->isActive(); }));
    clickOn(selection->getThumbnails().at(0).get());

    auto* classic = asPuzzleScreen(screen(GameApplication::kClassicScreen));
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(runUntil([&] { return current() == classic; }, 20000));
    EXPECT_EQ(classic->puzzle, findChallenge()->categories[0]->puzzles[0].get());
    EXPECT_EQ(classic->pieceCount, 30);
    EXPECT_EQ(classic->getGroups().size(), 30u) << "every piece cut";
    EXPECT_TRUE(classic->isInPlay());
    auto* classicScreen = static_cast<ClassicPuzzleScreen*>(classic);
    for (auto drawer : {ClassicPuzzleScreen::kLeftDrawer, ClassicPuzzleScreen::kRightDrawer,
                        ClassicPuzzleScreen::kToolsDrawer, ClassicPuzzleScreen::kPreviewDrawer}) {
        EXPECT_NE(classicScreen->getDrawer(drawer), nullptr) << drawer;
    }
}

// Everything opened by the title screen's word, a collection puzzle set to express with more
// pieces in its options, and started.
TEST_F(EndToEndTest, ACollectionPuzzleStartsWithTheOptionsChosenForIt) {
    reachTitleScreen();
    makePlayer("Una", false);
    keys("traybloom");
    auto* title = static_cast<TitleScreen*>(screen(GameApplication::kTitleScreen));
    GameNode* collectionButton = title->findComponent(TitleScreen::kCollectionButton);
    ASSERT_TRUE(
        runUntil([&] { return static_cast<Button*>(collectionButton)->isButtonEnabled(); }));

    clickOn(collectionButton);
    auto* collection = static_cast<CollectionScreen*>(screen(CollectionScreen::kName));
    ASSERT_TRUE(runUntil([&] { return current() == collection; }));
    ASSERT_TRUE(waitFor(CollectionScreen::kFirstVisitHelp, "OK_BUTTON"));
    runFor(500);
    clickOn(part(CollectionScreen::kFirstVisitHelp, "OK_BUTTON"));
    ASSERT_TRUE(runUntil([&] { return collection->isReady(); }));
    runFor(500);

    clickOn(collection->tileOfGroup(0));
    DialogPuzzleSelectCollection* selection = collection->getSelectDialog();
    ASSERT_TRUE(runUntil([&] { return selection->isActive(); }));
    clickOn(selection->getThumbnails().at(1).get());
    const char* options = PuzzleConfigDialog::kDefinition;
    ASSERT_TRUE(waitFor(options, PuzzleConfigDialog::kStartButton));
    runFor(1000);
    clickOn(part(options, PuzzleConfigDialog::kExpressStyle));
    clickOn(part(options, PuzzleConfigDialog::kMorePieces));
    clickOn(part(options, PuzzleConfigDialog::kExpressRotate));
    clickOn(part(options, PuzzleConfigDialog::kStartButton));

    auto* express = asPuzzleScreen(screen(GameApplication::kExpressScreen));
    ASSERT_NE(express, nullptr);
    ASSERT_TRUE(runUntil([&] { return current() == express; }, 20000));
    EXPECT_EQ(express->puzzle, findCollection()->collectionGroups[0]->puzzles[1].get());
    EXPECT_EQ(express->pieceCount, 40);
    EXPECT_EQ(express->getGroups().size(), 40u) << "every piece cut";
    EXPECT_TRUE(express->options.rotation);
    EXPECT_TRUE(express->isInPlay());
    const PlayerProgress& progress =
        *static_cast<VantryPlayer*>(PlayerManager::get()->getCurrentPlayer())->getProgress();
    EXPECT_FALSE(progress.savedConfigClassic);
    EXPECT_EQ(progress.savedConfigPieceSize, 3);
    EXPECT_EQ(progress.bookmarkGameMode, PlayerProgress::kCollectionMode);
}

} // namespace
