/*
 * Drives the scene manager frame by frame and checks when scenes are entered, run, left and
 * dropped. A request made with setNextScene takes effect in the next update, which enters the new
 * scene; the old one is left at the start of the update after that, so many tests run two frames
 * to complete a switch. Counting scenes and logging nodes write to the fixture's log, which gives
 * the order of events across objects. Later tests put a transition between two scenes and follow
 * the tooltip through the listener groups of scenes and dialogs.
 */
#include "framework/scenes/SceneManager.h"

#include "framework/core/config/DialogFactory.h"
#include "framework/scenes/ToolTip.h"
#include "framework/scenes/TransitionScene.h"
#include "tests/framework/scenes/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using scenetest::CountingScene;
using scenetest::Log;
using scenetest::LoggingListener;
using scenetest::LoggingNode;
using scenetest::LoggingSprite;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SceneManagerTest : public scenetest::SceneManagerFixture {};

TEST_F(SceneManagerTest, RegisteredScenesAreFoundByName) {
    CountingScene* title = addScene("TITLE_SCREEN");
    EXPECT_EQ(title->getName(), "TITLE_SCREEN");
    EXPECT_EQ(manager->getScene("TITLE_SCREEN"), title);
    EXPECT_EQ(manager->getScene("NONE"), nullptr);
    // Nothing current and nothing asked for: a frame does nothing.
    frames(1);
    EXPECT_EQ(manager->getCurrentScene(), nullptr);
    EXPECT_EQ(title->enters, 0);
}

TEST_F(SceneManagerTest, ASceneIsEnteredInTheSwitchingFrameAndTheOldOneLeftInTheNext) {
    CountingScene* first = addScene("FIRST");
    CountingScene* second = addScene("SECOND");
    manager->setNextScene(first);
    frames(1);
    // The first switch of the run also runs the new scene's frame.
    EXPECT_EQ(first->enters, 1);
    // With no old scene to leave, one frame both enters and runs the scene; the switch to SECOND
    // below needs two.
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(first->getState(), Scene::kCurrent);

    log.clear();
    manager->setNextScene(second);
    frames(1);
    EXPECT_EQ(log, (Log{"enter SECOND"})) << "the switching frame runs nothing else";
    EXPECT_EQ(manager->getCurrentScene(), second);
    EXPECT_EQ(manager->getPreviousScene(), first);
    EXPECT_EQ(manager->getNextScene(), nullptr);

    frames(1);
    // The old scene is left before the new one runs its first frame, so the two never run side by
    // side.
    EXPECT_EQ(log, (Log{"enter SECOND", "leave FIRST", "scene SECOND"}));
    EXPECT_EQ(first->getState(), Scene::kBuilt);
    EXPECT_EQ(second->getState(), Scene::kCurrent);
    // Leaving takes the scene's handler off the window-message list, so presses reach the current
    // scene alone.
    EXPECT_FALSE(messages->contains(first->getInputHandler()));
    EXPECT_TRUE(messages->contains(second->getInputHandler()));
}

TEST_F(SceneManagerTest, TheLastRequestReplacesAPendingOne) {
    CountingScene* first = addScene("FIRST");
    CountingScene* second = addScene("SECOND");
    CountingScene* third = addScene("THIRD");
    manager->setNextScene(first);
    frames(2);
    manager->setNextScene(second);
    manager->setNextScene(third);
    // One frame for the switch and one to leave the old scene; SECOND was replaced while pending
    // and is never entered.
    frames(2);
    EXPECT_EQ(manager->getCurrentScene(), third);
    EXPECT_EQ(second->enters, 0);

    manager->setNextScene(first);
    // A null request cancels the pending one, so the current scene stays.
    manager->setNextScene(nullptr);
    frames(1);
    EXPECT_EQ(manager->getCurrentScene(), third);
}

// Logs its frame, and does nothing else.
class LoggingToolTip : public ToolTip {
public:
    // The null renderer leaves nothing to show, so the log line is the only trace of the tooltip's
    // turn in the frame.
    explicit LoggingToolTip(Log* log)
        : ToolTip(1000, 10000, nullptr)
        , log_(log) {}
    void update(int elapsedMs) override {
        log_->push_back("tooltip");
        ToolTip::update(elapsedMs);
    }

private:
    Log* log_;
};

// Notes how many nodes the scene's tree holds when a press arrives.
struct TreeSizeAtPress : InputListener {
    GameNode* root = nullptr;
    Log* log = nullptr;
    bool leftDown(int, int, int, bool) override {
        log->push_back("press with " + std::to_string(root->childCount()) + " nodes");
        // Not consuming the press lets it travel on to the listeners behind this one.
        return false;
    }
};

TEST_F(SceneManagerTest, TheFrameRunsInAFixedOrder) {
    CountingScene* scene = addScene("SCREEN");
    scene->getRootNode()->addChild(new LoggingNode("node", &log));
    scene->getRootNode()->addChild(new LoggingSprite("sprite", &log));
    TreeSizeAtPress listener;
    listener.root = scene->getRootNode();
    listener.log = &log;
    scene->addListener(&listener, true);
    manager->setToolTip(new LoggingToolTip(&log));
    manager->setNextScene(scene);
    frames(1);

    log.clear();
    // The press arrives between frames and is held until the scene's next frame delivers it.
    press(5, 5);
    GameNode* doomed = new LoggingNode("doomed", &log);
    scene->getRootNode()->addChild(doomed);
    // Removed before the frame begins, doomed is still stepped but is unlinked by the time the
    // press is delivered, so the listener counts two nodes, not three.
    doomed->remove();
    frames(1);
    EXPECT_EQ(log, (Log{"scene SCREEN", "update node", "update doomed", "draw sprite", "tooltip",
                        "press with 2 nodes"}));
}

TEST_F(SceneManagerTest, AskingForTheCurrentSceneChangesNothing) {
    CountingScene* first = addScene("FIRST");
    CountingScene* second = addScene("SECOND");
    manager->setNextScene(first);
    frames(2);

    // Directly, and while another request is pending: the last request wins.
    manager->setNextScene(second);
    // The request for the scene already showing also discards the pending one for SECOND.
    manager->setNextScene(first);
    frames(3);
    EXPECT_EQ(manager->getCurrentScene(), first);
    EXPECT_EQ(first->enters, 1);
    EXPECT_EQ(first->leaves, 0);
    EXPECT_EQ(first->getState(), Scene::kCurrent);
    EXPECT_TRUE(messages->contains(first->getInputHandler()));

    // Through a transition to itself.
    Holder<TransitionScene> transition(new TransitionScene());
    manager->setTransition(transition.get());
    manager->setNextScene(first);
    // The transition is given up as soon as the request is made, without waiting for a frame.
    EXPECT_EQ(manager->getTransition(), nullptr);
    frames(3);
    EXPECT_EQ(manager->getCurrentScene(), first);
    EXPECT_TRUE(first->isActive());
    EXPECT_TRUE(messages->contains(first->getInputHandler()));

    // The manager is not stuck: a real switch still happens.
    manager->setNextScene(second);
    frames(2);
    EXPECT_EQ(manager->getCurrentScene(), second);
    EXPECT_EQ(first->leaves, 1);
}

TEST_F(SceneManagerTest, ATransitionLeadsToItsTargetWithoutEnteringItTwice) {
    CountingScene* first = addScene("FIRST");
    CountingScene* second = addScene("SECOND");
    CountingScene* third = addScene("THIRD");
    manager->setNextScene(first);
    frames(2);

    // A plain transition ends only when asked to.
    Holder<TransitionScene> transition(new TransitionScene());
    // The transition has to be set before the request: setNextScene then leads to it and keeps
    // SECOND as its target.
    manager->setTransition(transition.get());
    manager->setNextScene(second);
    frames(1);
    ASSERT_EQ(manager->getCurrentScene(), transition.get());
    EXPECT_EQ(transition->getFromScene(), first);
    EXPECT_EQ(transition->getToScene(), second);
    // Input stops in the switching frame, while leave() comes one frame later, as the count below
    // shows.
    EXPECT_FALSE(first->isActive()) << "the scene being left hears nothing more";
    frames(2);
    EXPECT_EQ(first->leaves, 1);

    endTransition(transition.get());
    EXPECT_EQ(manager->getNextScene(), second);
    // The game's own transitions enter their target themselves.
    second->enter();
    frames(1);
    EXPECT_EQ(manager->getCurrentScene(), second);
    EXPECT_EQ(manager->getTransition(), nullptr);
    // The single entry is the one made by hand above; the manager adds none when a transition
    // hands over to its target.
    EXPECT_EQ(second->enters, 1);
    frames(1);
    // Like any scene, the transition is left one frame after it was replaced.
    EXPECT_EQ(transition->getState(), Scene::kBuilt);

    // A scene asked for while a transition runs was never entered by it: it is entered now.
    manager->setTransition(transition.get());
    manager->setNextScene(first);
    frames(2);
    ASSERT_EQ(manager->getCurrentScene(), transition.get());
    // THIRD is not the target of the running transition, so the manager has to enter it itself.
    manager->setNextScene(third);
    frames(1);
    EXPECT_EQ(manager->getCurrentScene(), third);
    EXPECT_EQ(third->enters, 1);
    EXPECT_TRUE(messages->contains(third->getInputHandler()));
}

TEST_F(SceneManagerTest, ARemovedSceneIsDroppedOnceItWasLeft) {
    CountingScene* first = addScene("FIRST");
    CountingScene* second = addScene("SECOND");
    // Keeps the scene alive after the manager has dropped it, so that the pointer stays valid.
    Holder<Scene> watch(first);
    manager->setNextScene(first);
    frames(1);
    first->setRemoved(true);
    frames(1);
    EXPECT_EQ(manager->getScene("FIRST"), first) << "current scenes stay";
    manager->setNextScene(second);
    // The first frame switches and the second leaves FIRST; only the next one drops it from the
    // manager.
    frames(2);
    EXPECT_EQ(first->getState(), Scene::kBuilt);
    frames(1);
    EXPECT_EQ(manager->getScene("FIRST"), nullptr);
}

TEST_F(SceneManagerTest, TheTooltipHearsThePointerFirstInEveryGroup) {
    // The definitions come from the text loaded below, not from this file name.
    DialogFactory::create("no-file.xml");
    DialogFactory::get()->document().loadFromText(
        R"(<root><Node id="dialogs"><Dialog id="MENU"/></Node></root>)");
    CountingScene* scene = addScene("SCREEN");
    // Made before there is a tooltip and never shown, so setToolTip has to reach a scene's hidden
    // components as well.
    auto* menu = static_cast<Dialog*>(scene->getOrCreateComponent("MENU", false));
    ASSERT_NE(menu, nullptr);
    manager->setNextScene(scene);
    frames(1);

    Holder<ToolTip> tooltip(new ToolTip(1000, 10000, nullptr));
    manager->setToolTip(tooltip.get());
    EXPECT_EQ(tooltip->getRoot(), scene->getRootNode());
    EXPECT_EQ(scene->listeners().front(), static_cast<InputListener*>(tooltip.get()));
    EXPECT_EQ(menu->listeners().front(), static_cast<InputListener*>(tooltip.get()));

    // Dialogs made from now on put it first themselves.
    Holder<Dialog> later(new Dialog());
    EXPECT_EQ(later->listeners().front(), static_cast<InputListener*>(tooltip.get()));

    // A new tooltip takes the old one's place in the scenes' groups...
    Holder<ToolTip> next(new ToolTip(1000, 10000, nullptr));
    // Only groups that belong to the scenes are updated; the free-standing dialog keeps the old
    // tooltip until that is destroyed.
    manager->setToolTip(next.get());
    EXPECT_FALSE(scene->contains(tooltip.get()));
    EXPECT_EQ(scene->listeners().front(), static_cast<InputListener*>(next.get()));
    // The count stays at two because the new tooltip replaces the old one instead of joining it.
    EXPECT_EQ(scene->listeners().size(), 2u);
    EXPECT_EQ(menu->listeners().front(), static_cast<InputListener*>(next.get()));
    // ...and the old one, when it goes, leaves every other group too.
    tooltip.reset();
    EXPECT_EQ(later->listeners().size(), 1u);
    // The factory was created in this test and the fixture's TearDown does not release it.
    DialogFactory::releaseInstance();
}

} // namespace
