/*
 * Checks the application's start and its quit question on the headless screen fixture. Each test
 * builds an application, runs a frame so that its first screen is current, and then calls the
 * button callbacks directly, without a pointer. The question is looked up on the current scene
 * after each step, and frames are run where it needs time to open or close. The application is
 * held by the test body, so it is gone before the fixture takes down the services under it.
 */
#include "game/shell/app/GameApplication.h"

#include "framework/widgets/controls/Button.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/widgets/TitleBar.h"
#include "game/shell/dialogs/DialogYesNo.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The question is made from this definition, and the tests reach its two buttons by name.
const char* const kQuit = R"(
    <DialogYesNo id="DIALOGQUIT" x="200" y="160" width="400" height="270">
        <Vector id="components">
            <Button id="1" name="DIALOG_YES_BUTTON" x="65" y="190"/>
            <Button id="2" name="DIALOG_NO_BUTTON" x="215" y="190"/>
        </Vector>
    </DialogYesNo>)";

class GameApplicationTest : public shelltest::ShellScreenFixture {
protected:
    // The base fixture has to be up before pictures and dialogs are added, and both must be there
    // before a test makes the application, whose title bar takes its button size from them.
    void SetUp() override {
        ShellScreenFixture::SetUp();
        addPicture("TITLE_B_X", "preloading", 32, 96);
        addPicture("TITLE_B_SQUARE", "preloading", 32, 96);
        useDialogs(kQuit);
    }

    Holder<GameApplication> start(bool smallScreen = false) {
        Holder<GameApplication> application(new GameApplication(smallScreen));
        frames(1);
        return application;
    }

    // The quit question of the current screen as the screen shows it now, or null.
    DialogYesNo* shownQuestion() const {
        // The scene may know a question by name without showing it, so being found is not enough:
        // it must also be among the shown components.
        Scene* scene = manager->getCurrentScene();
        GameNode* question = scene->getComponent(GameApplication::kQuitQuestion);
        return scene->containsComponent(question) ? static_cast<DialogYesNo*>(question) : nullptr;
    }
    // Runs the button's callback at once with its own user data, so the effect can be checked on
    // the next line. The button must exist in the definition.
    void press(DialogYesNo& question, const char* button) {
        auto* widget = static_cast<Button*>(question.findComponent(button));
        widget->getCallback()(widget->getUserData(), widget);
    }
};

TEST_F(GameApplicationTest, ItRegistersItsScreensAndOpensOnTheLoadingScreen) {
    Holder<GameApplication> application = start();
    EXPECT_EQ(theGameApplication, application.get());
    EXPECT_EQ(theGameContext, application.get());
    Scene* loading = manager->getScene(GameApplication::kLoadingScreen);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(manager->getCurrentScene(), loading);
    EXPECT_TRUE(application->running);
    EXPECT_EQ(application->playMode, GameContext::kNotPlaying);
    EXPECT_EQ(application->screenContext, GameContext::kNoScreenContext);
    // Letting go of the application must also clear the global pointer to it.
    application.reset();
    EXPECT_EQ(theGameApplication, nullptr);
}

// The title bar's close button asks the quit question; a small desktop has no way back to a
// window.
TEST_F(GameApplicationTest, TheTitleBarClosesThroughTheQuitQuestion) {
    for (const bool smallScreen : {false, true}) {
        SCOPED_TRACE(smallScreen);
        Holder<GameApplication> application = start(smallScreen);
        TitleBar* bar = application->getTitleBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getX(), 768);
        ASSERT_NE(bar->getCloseButton(), nullptr);
        EXPECT_EQ(bar->getCloseButton()->getCallback(), &GameApplication::onQuitButton);
        EXPECT_EQ(bar->getCloseButton()->getWidth(), 32) << "its picture was found";
        EXPECT_EQ(bar->getWindowedButton() != nullptr, !smallScreen);
        bar->getCloseButton()->getCallback()(bar, bar->getCloseButton());
        EXPECT_NE(shownQuestion(), nullptr);
        // Removes the question so that the second round, on a small screen, starts without one.
        manager->getCurrentScene()->discardComponent(GameApplication::kQuitQuestion);
    }
}

TEST_F(GameApplicationTest, TheQuestionIsShownOnceAndNoMakesTheNextOneAfresh) {
    Holder<GameApplication> application = start();
    GameApplication::onQuitButton(nullptr, nullptr);
    DialogYesNo* first = shownQuestion();
    ASSERT_NE(first, nullptr);
    // Holding the first question keeps its memory from being reused, so the comparison at the end
    // cannot match a new question at the same address.
    Holder<DialogYesNo> keep(first);
    application->showQuitDialog();
    EXPECT_EQ(shownQuestion(), first);
    EXPECT_EQ(manager->getCurrentScene()->addedComponents().size(), 1u) << "shown once";
    frames(40);

    press(*first, DialogYesNo::kNoButton);
    EXPECT_TRUE(first->isClosing());
    // No starts the closing at once, but the question leaves the screen only after some frames;
    // 100 is the most it may take.
    EXPECT_NE(framesUntil([&] { return shownQuestion() == nullptr; }, 100), -1);
    EXPECT_TRUE(application->running);

    application->showQuitDialog();
    ASSERT_NE(shownQuestion(), nullptr);
    EXPECT_NE(shownQuestion(), first) << "a fresh question";
}

TEST_F(GameApplicationTest, YesEndsTheGameAndLeavesTheQuestionShown) {
    Holder<GameApplication> application = start();
    application->showQuitDialog();
    frames(40);
    press(*shownQuestion(), DialogYesNo::kYesButton);
    EXPECT_FALSE(application->running);
    // The same frames that follow a press elsewhere must not close the question here, though the
    // game has already stopped running.
    frames(40);
    EXPECT_NE(shownQuestion(), nullptr);
}

} // namespace
