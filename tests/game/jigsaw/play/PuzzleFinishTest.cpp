/*
 * Plays out the end of a puzzle on a running play screen: the glow along the seams, the entry in
 * the player's progress, the turn back to upright and the closing animation up to the finished
 * dialog. The fixture brings a two-piece puzzle into play and stops its clock at a known time;
 * each test then calls the finishing steps it needs on the screen directly. Time moves only by
 * stepping frames, so durations are checked as frame counts times 16 ms. The glow itself is tested
 * apart, without a screen.
 */
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/SeamGlow.h"
#include "game/jigsaw/screens/TransitionScreen.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using playtest::PlayScreenFixture;
using Screen = PuzzleScreen;

// Two 40 x 40 pieces side by side, each opaque but for a 2-pixel margin as a cut piece is; the
// glow follows the inside of their outlines and leaves their middles clear.
TEST(SeamGlow, TheSeamsGlowAndThePiecesInsidesStayClear) {
    Holder<GameNode> table(new GameNode());
    std::vector<Holder<PieceGroup>> groups;
    for (int id : {0, 1}) {
        Holder<Piece> piece = piecetest::makePiece(id, 40, 40, {2, 2, 36, 36}, {2, 2, 36, 36});
        groups.emplace_back(new PieceGroup(40 * id, 0, piece.get()));
        table->addChild(groups.back().get());
        groups.back()->putDown(true);
    }
    Holder<MemoryBuffer32> glow = makeSeamGlow(groups, 80, 40, 0, 0);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getWidth(), 80);
    // The top byte of a pixel is its alpha.
    const auto alphaAt = [&](int x, int y) { return glow->pixel(x, y) >> 24; };
    // These are the first and last opaque columns of each piece: 2 and 2 + 36 - 1 = 37 on the left
    // one, and the same plus 40 on the right one.
    for (int x : {2, 37, 42, 77}) {
        EXPECT_GT(alphaAt(x, 20), 60u) << "along the outline at x " << x;
    }
    EXPECT_GT(alphaAt(20, 2), 60u) << "along the top";
    EXPECT_EQ(alphaAt(20, 20), 0u) << "inside a piece";
    EXPECT_EQ(alphaAt(60, 20), 0u);
    EXPECT_EQ(glow->pixel(37, 20) & 0xFFFFFFu, 0xFFFFFFu) << "white";
    // Locals are destroyed in reverse order, the groups before the table. The table therefore lets
    // go of its children while they all still exist.
    table->releaseChildren();
}

// A puzzle of two pieces in one group, in play; the clock stands at 12:34.
class PuzzleFinishTest : public PlayScreenFixture {
protected:
    // The order matters: prepare() creates the table before pieces are added, and the group is
    // whole before play begins. The clock is set last, because pressStart() runs some 80 frames in
    // which it could move on; pausing it keeps it at 754 seconds, which is 12:34.
    void SetUp() override {
        PlayScreenFixture::SetUp();
        prepare();
        group = addPiece(0, 100, 100);
        PieceGroup* other = addPiece(1, 140, 100);
        group->merge(other);
        play->removeGroup(other);
        enterPlay();
        pressStart();
        play->getToolbarClock()->setTime(754000);
        play->getToolbarClock()->pause();
    }

    PieceGroup* group = nullptr;
};

TEST_F(PuzzleFinishTest, RecordingTheFinishedChallengePuzzleWritesThePlayersProgress) {
    PlayerProgress& progress = *player->getProgress();
    // Puzzle 7 is the last unfinished one of category 1.
    for (int id : {5, 6, 8, 9}) {
        // Category 1 holds puzzles 5 to 9, so recording 7 completes it.
        progress.puzzlesFinished[id] = true;
    }
    // Set before recording, because completing the category unlocks the options this puzzle was
    // played with.
    play->options.rotation = true;
    EXPECT_TRUE(play->recordCompletion());
    EXPECT_TRUE(play->isCompleted());
    EXPECT_TRUE(progress.puzzlesFinished[7]);
    EXPECT_EQ(progress.lastChallengePuzzlePlayed, 7);
    EXPECT_TRUE(progress.categoriesFinished[1]);
    EXPECT_TRUE(progress.rotationUnlocked);
    EXPECT_FALSE(progress.levelsFinished[1]) << "category 2 is not finished";
    EXPECT_FALSE(player->isModified()) << "written";

    // Level 1 consists of categories 1 and 2. Marking 2 as finished therefore completes the level
    // and opens the next one, whose first category is 3.
    play->unlockAfterCategory(2);
    EXPECT_TRUE(progress.categoriesFinished[2]);
    EXPECT_TRUE(progress.levelsFinished[1]);
    EXPECT_TRUE(progress.categoriesUnlocked[3]);
}

TEST_F(PuzzleFinishTest, AFinishedCollectionPuzzleOnlyCountsAndAnExpressOneUnlocksExpress) {
    // Replaces the challenge context set up by the fixture. Puzzle 7 is also a valid challenge id,
    // so a mix-up of the two modes would show in puzzlesFinished.
    context->screenContext = GameContext::kCollectionContext;
    PlayerProgress& progress = *player->getProgress();
    EXPECT_TRUE(play->recordCompletion());
    // A second call counts again: a screen that is already completed does not hold back the
    // record.
    EXPECT_TRUE(play->recordCompletion());
    EXPECT_EQ(progress.numCollectionPuzzlePlayed[7], 2);
    EXPECT_EQ(progress.lastCollectionPuzzlePlayed, 7);
    EXPECT_FALSE(progress.puzzlesFinished[7]);

    // prepare() left the mode at classic through startPuzzle(), so it is changed only now. The
    // unlock takes express from the context, not from the puzzle.
    context->playMode = GameContext::kExpressPlay;
    play->unlockAfterCategory(0);
    EXPECT_TRUE(progress.expressUnlocked);
}

// A puzzle whose own ids lie outside the record is finished all the same, and records nothing.
TEST_F(PuzzleFinishTest, APuzzleWithIdsOutsideTheRecordRecordsNothing) {
    // Puzzle id 7 is valid, but category 12 is outside 0 to 8, and that alone keeps the whole
    // entry out. The screen still counts as completed, so the game cannot carry on.
    Holder<Puzzle> stray = playtest::makePuzzle(7, 12, kPicture, kDataFile);
    play->puzzle = stray.get();
    EXPECT_FALSE(play->recordCompletion());
    EXPECT_TRUE(play->isCompleted());
    EXPECT_FALSE(player->getProgress()->puzzlesFinished[7]);
}

// Once finished, nothing brings the game back: focus changes, the pause and the quit do
// nothing, and no save game is written.
TEST_F(PuzzleFinishTest, AFinishedPuzzleNoLongerPausesResumesOrSaves) {
    play->recordCompletion();
    // Setting up may have logged pauses of its own, so the count is compared with this one and not
    // with zero.
    const std::size_t changes = play->pauses.size();
    loseFocus();
    regainFocus();
    // The handlers are called directly, so it is the completed state that has to stop them and not
    // a disabled button.
    Screen::onPauseButton(play, nullptr);
    Screen::onHelpButton(play, nullptr);
    Screen::onExitButton(play, nullptr);
    EXPECT_EQ(play->pauses.size(), changes);
    EXPECT_FALSE(play->isComponentAdded(Screen::kPauseDialog));
    EXPECT_FALSE(play->isComponentAdded(Screen::kQuitDialog));
    EXPECT_FALSE(play->writeSaveGameIfInPlay());
    EXPECT_EQ(play->saves, 0);
}

TEST_F(PuzzleFinishTest, ATurnedGroupComesHomeUprightBeforeTheClosingAnimation) {
    // Three quarter turns, so the way back to upright is not the same in both directions.
    for (int turn = 0; turn < 3; ++turn) {
        group->rotate(150, 150, false, false);
    }
    ASSERT_EQ(group->getRotation(), 3);
    // The group's logical turn is reset at once, while the pieces are only shown turned and catch
    // up by animation. Code that reads getRotation() sees the final state straight away.
    play->settleCompletedGroup(100, 80);
    EXPECT_EQ(group->getRotation(), 0) << "turned at once";
    for (const Holder<Piece>& piece : group->getPieces()) {
        EXPECT_EQ(piece->getQuarterTurns(), 0);
        // Shown turned as far as the group was (clockwise is negative), turning up from there.
        EXPECT_TRUE(piece->hasActions());
    }
    frames(1);
    const float shown = group->getFirstPiece()->getRotation();
    // Three clockwise quarter turns are -3π/2, which is the same angle as π/2, about 1.57. The
    // tolerance leaves room for the movement of the first frame.
    EXPECT_NEAR(shown, 2 * std::numbers::pi_v<float> - 3 * std::numbers::pi_v<float> / 2, 0.2f);
    frames(40);
    EXPECT_EQ(group->getX(), 100);
    EXPECT_EQ(group->getY(), 80);
    // The turn may end on a full circle instead of zero, and both look upright, so whole turns are
    // taken off first.
    EXPECT_NEAR(std::fmod(group->getFirstPiece()->getRotation(), 2 * std::numbers::pi_v<float>),
                0.0f, 1e-4f);
    EXPECT_EQ(play->getPictureSprite()->getParent(), play->getBackgroundSprite())
        << "the closing animation began";
}

TEST_F(PuzzleFinishTest, TheClosingAnimationEndsInTheFinishedDialogWithThePlayTime) {
    play->recordCompletion();
    // The fixture left the clock paused; it has to run again for the check below to show that
    // freezing stops it.
    play->getToolbarClock()->resume();
    play->freezeFinishedPuzzle();
    EXPECT_TRUE(play->isInputBlocked());
    EXPECT_TRUE(play->getToolbarClock()->isPaused());
    EXPECT_FALSE(static_cast<Button*>(menuButton(Screen::kPauseButton))->isButtonEnabled());
    EXPECT_FALSE(static_cast<Button*>(menuButton(GameMenu::kSwitchButton))->isButtonEnabled());
    play->playFinishAnimation();
    Sprite* picture = play->getPictureSprite();
    EXPECT_EQ(picture->getNextSibling(), play->getTableLayer()) << "under the pieces";
    auto* glow = static_cast<Sprite*>(picture->getFirstChild());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getWidth(), picture->getWidth());
    EXPECT_EQ(glow->getAlpha(), 0);
    Piece* piece = group->getFirstPiece();

    int glowPeak = 0;
    int piecesGone = -1;
    // The callback runs once a frame and notes the brightest glow and the first frame in which the
    // piece is fully faded. The limit of 600 frames is 9600 ms, well past the expected 5900. If
    // the pieces never fade, piecesGone stays -1 and its check fails.
    const int opened = framesUntil(
        [&, frame = 0]() mutable {
            ++frame;
            glowPeak = std::max(glowPeak, glow->getAlpha());
            if (piecesGone < 0 && piece->getAlpha() == 0) {
                piecesGone = frame;
            }
            return play->isComponentAdded(Screen::kFinishedDialog);
        },
        600);
    EXPECT_GE(glowPeak, 180) << "the seams shone";
    // 4100 ms is about frame 256, and the tolerance of 40 ms allows two frames either way.
    EXPECT_NEAR(piecesGone * 16, 2900 + 1200, 40) << "the pieces fade after 2.9 s";
    // The glow's queue lasts 1200 + 500 + 1200 + 2000 ms, then the picture dims in 1000 ms.
    EXPECT_NEAR(opened * 16, 5900, 80);
    EXPECT_EQ(picture->getAlpha(), 100);

    auto* text = static_cast<Label*>(asDialog(play->getComponent(Screen::kFinishedDialog))
                                         ->findComponent(Screen::kFinishedText));
    EXPECT_EQ(text->getText(), u"Solved in 12:34");

    // Set to true so that the check at the end can tell that leaving the puzzle cleared it.
    modeScreen->setFirstEntry(true);
    frames(20);                                                   // the message drops in
    click(component(Screen::kFinishedDialog, Screen::kOkButton)); // heard though input is off
    EXPECT_EQ(play->getComponent(Screen::kFinishedDialog), nullptr);
    // Pressing OK only starts the way back: the mode screen is the next scene, reached through a
    // transition.
    EXPECT_TRUE(isKindOf<TransitionScreen>(manager->getTransition()));
    EXPECT_EQ(manager->getNextScene(), modeScreen);
    EXPECT_FALSE(modeScreen->isFirstEntry());
}

} // namespace
