/*
 * Checks a tile that is either enabled or locked and acts when the mouse button is released over
 * it, without needing a press first. Three callbacks, for a click, a locked click and a hover,
 * write their names into one list through the user data, so the tests can compare which ran and in
 * what order. The pulse under the pointer is followed by stepping the tile and reading its alpha
 * and its running actions. Icons laid on the tile are found and removed by name.
 */
#include "game/shell/buttons/StateButton.h"

#include "tests/game/shell/buttons/ButtonSounds.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// A tile of 100 x 60 at (200, 100): its image is a strip of two 60-pixel frames.
class StateButtonTest : public shelltest::ShellSoundFixture {
protected:
    // The image of 120 pixels holds two frames, so the tile spans 200 to 300 across and 100 to 160
    // down. The tests use (250, 130) as a point on it, and 190 and 310 across as points beside it.
    Holder<StateButton> makeTile(bool enabled) {
        Holder<StateButton> tile(
            new StateButton(200, 100, pixeltest::filledImage(100, 120, 0xFF00FF00u).get(), &calls,
                            &onClick, &onLocked, &onHover));
        // A new tile is locked, so an enabled one has to be made so here.
        tile->setButtonEnabled(enabled);
        return tile;
    }

    static void onClick(void* calls, Sprite*) { static_cast<Strings*>(calls)->push_back("click"); }
    static void onLocked(void* calls, Sprite*) {
        static_cast<Strings*>(calls)->push_back("locked");
    }
    static void onHover(void* calls, Sprite*) { static_cast<Strings*>(calls)->push_back("hover"); }

    Strings calls;
};

TEST_F(StateButtonTest, ItStartsLockedShowingItsLockedFrame) {
    // All callbacks and the user data may be null.
    Holder<StateButton> tile(new StateButton(5, 7,
                                             pixeltest::filledImage(100, 120, 0xFF00FF00u).get(),
                                             nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(tile->isButtonEnabled());
    EXPECT_EQ(tile->getState(), StateButton::kDisabled);
    EXPECT_EQ(tile->getCurrentFrame(), StateButton::kDisabledFrame);
    EXPECT_EQ(tile->getHeight(), 60);
    tile->setButtonEnabled(true);
    EXPECT_EQ(tile->getCurrentFrame(), StateButton::kEnabledFrame);
    tile->setButtonEnabled(false);
    EXPECT_EQ(tile->getCurrentFrame(), StateButton::kDisabledFrame);
    EXPECT_EQ(tile->getState(), StateButton::kDisabled);
}

// What a release does, by where it is and whether the tile is enabled; no press comes first.
TEST_F(StateButtonTest, AReleaseFiresTheCallbackOfTheTilesStateAndItsSound) {
    struct Case {
        const char* what;
        bool enabled;
        int x;
        bool consumed;
        Strings calls;
        Strings sounds;
    };
    const Case cases[] = {
        {"enabled, on it", true, 250, true, {"click"}, {"SOUNDFX_BUTTON_CLICK"}},
        {"locked, on it", false, 250, true, {"locked"}, {"SOUNDFX_DISABLED_BUTTON"}},
        {"enabled, beside it", true, 310, false, {}, {}},
        {"locked, beside it", false, 190, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // The record of sounds runs on through the loop, so only what this case added is compared.
        // The second case starts with one sound recorded and looks from index 1 on.
        const std::size_t soundsBefore = played().size();
        Holder<StateButton> tile = makeTile(c.enabled);
        EXPECT_EQ(tile->leftUp(c.x, 130, 0), c.consumed);
        EXPECT_EQ(calls, c.calls);
        const Strings all = played();
        EXPECT_EQ(Strings(all.begin() + static_cast<long>(soundsBefore), all.end()), c.sounds);
    }
}

TEST_F(StateButtonTest, AnEnabledTilePulsesUnderThePointerAndCalmsAtOnceWhenLeft) {
    Holder<StateButton> tile = makeTile(true);
    tile->mouseMove(250, 130, 0);
    EXPECT_EQ(tile->getState(), StateButton::kHovered);
    EXPECT_EQ(calls, Strings{"hover"});
    // Ten steps of 16 are enough for the pulse to have lowered the alpha visibly.
    for (int i = 0; i < 10; ++i) {
        tile->step(16);
    }
    EXPECT_LT(tile->getAlpha(), 255) << "pulsing";

    tile->mouseMove(252, 131, 0);
    EXPECT_EQ(calls, Strings{"hover"}) << "told once, when the pointer came";
    tile->mouseMove(400, 130, 0);
    EXPECT_EQ(tile->getState(), StateButton::kNormal);
    // No step lies between leaving and these checks, so the pulse must be dropped and the full
    // alpha restored within mouseMove itself.
    EXPECT_FALSE(tile->hasActions());
    EXPECT_EQ(tile->getAlpha(), 255);
    EXPECT_FALSE(tile->isPointerOver());
}

TEST_F(StateButtonTest, ALockedTileTellsTheHoverButDoesNotPulse) {
    Holder<StateButton> tile = makeTile(false);
    tile->mouseMove(250, 130, 0);
    EXPECT_EQ(calls, Strings{"hover"});
    EXPECT_TRUE(tile->isPointerOver());
    // The hover is told in both states, but only an enabled tile starts an action, and a locked
    // one keeps its state under the pointer.
    EXPECT_FALSE(tile->hasActions());
    EXPECT_EQ(tile->getState(), StateButton::kDisabled);
}

TEST_F(StateButtonTest, AReleaseOnAPulsingTileStopsThePulse) {
    Holder<StateButton> tile = makeTile(true);
    tile->mouseMove(250, 130, 0);
    // The step lets the pulse get under way, so that the release has something to stop and undo.
    tile->step(100);
    EXPECT_TRUE(tile->leftUp(250, 130, 0));
    EXPECT_FALSE(tile->hasActions());
    EXPECT_EQ(tile->getAlpha(), 255);
    // The tile calms although the pointer is still on it.
    EXPECT_EQ(tile->getState(), StateButton::kNormal);
}

// An icon is centred where its whole image would stand, every frame of it counted.
TEST_F(StateButtonTest, AnOverlayIsCentredByItsWholeImageAndTakenOffByName) {
    Holder<StateButton> tile = makeTile(true);
    Holder<MemoryBuffer32> icon = pixeltest::filledImage(18, 20, 0xFFFF0000u);
    // The picture is 18 x 20 with two frames, and the centre is 3 + 18 / 2 = 12 and 49 + 20 / 2 =
    // 59. Counting one frame of 10 would give 54 instead of 59. The last argument picks the frame
    // shown.
    Sprite* overlay = tile->addOverlay("puzzle1", 3, 49, icon.get(), 2, 1);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), tile.get());
    EXPECT_EQ(overlay->getX(), 12);
    EXPECT_EQ(overlay->getY(), 59);
    EXPECT_EQ(overlay->getHeight(), 10);
    EXPECT_EQ(overlay->getCurrentFrame(), 1);
    EXPECT_EQ(overlay->getAnchorType(), Sprite::kCenter);

    // An unknown name is ignored, and so is a name already removed, as the last line of the test
    // repeats.
    tile->removeOverlay("no such overlay");
    tile->removeOverlay("puzzle1");
    EXPECT_TRUE(overlay->isRemoved());
    EXPECT_EQ(tile->findOverlay("puzzle1"), nullptr);
    tile->removeOverlay("puzzle1");
}

} // namespace
