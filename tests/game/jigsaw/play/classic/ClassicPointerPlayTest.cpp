/*
 * Plays a spread-out puzzle through simulated mouse and Ctrl input and checks what the hand holds,
 * which groups are selected and where they come to lie. The fixture brings the screen as far as
 * play, and each test then sends presses, moves and releases and reads the outcome back from the
 * screen and its pointer state. Positions are mostly asked for by piece number just before use,
 * because a piece's cell moves with its group. A click picks up or puts down, a long enough move
 * with the button held drags, and Ctrl builds a selection that is carried as one.
 */
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "tests/game/jigsaw/play/classic/ClassicScreenSupport.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using classictest::kCellH;
using classictest::kCellW;
using classictest::kMenuHeight;
using classictest::Point;

// A puzzle in play whose 30 pieces lie spread over the table, none beside another.
class ClassicPointerTest : public classictest::ClassicScreenFixture {
protected:
    // The order matters: the pieces have to be cut before they can be spread, and play starts last
    // so that the groups already lie apart when input begins.
    void SetUp() override {
        ClassicScreenFixture::SetUp();
        prepare();
        cutPieces();
        spreadOut();
        startPlaying();
    }

    // Gives screen coordinates, which can be compared with pointer positions; getX and getY would
    // count from the group's parent instead.
    Point placeOf(const PieceGroup* group) const {
        return {group->getAbsoluteX(), group->getAbsoluteY()};
    }
};

TEST_F(ClassicPointerTest, AClickPicksAGroupUpAndTheNextClickPutsItDown) {
    PieceGroup* group = byPiece[0];
    const Point from = cellCentre(0);
    // The offset from the group's corner to the pointer. A carried group keeps it, so with the
    // pointer at (420, 380) the corner is expected at 420 - grab.x and 380 - grab.y.
    const Point grab{from.x - group->getAbsoluteX(), from.y - group->getAbsoluteY()};

    clickAt(from);
    EXPECT_EQ(play->getHeldGroup(), group);
    EXPECT_TRUE(group->isLifted());
    EXPECT_EQ(play->getPointer().state(), ClassicPointer::kCarryingGroup);

    moveTo({420, 380});
    EXPECT_EQ(placeOf(group), (Point{420 - grab.x, 380 - grab.y})) << "it follows the pointer";
    clickAt({420, 380});
    EXPECT_EQ(play->getHeldGroup(), nullptr);
    EXPECT_FALSE(group->isLifted());
    EXPECT_EQ(placeOf(group), (Point{420 - grab.x, 380 - grab.y}));
    EXPECT_EQ(play->getPointer().state(), ClassicPointer::kIdle);
    // The whole list is compared, so any further sound would fail the test. The drop joins
    // nothing, hence the wrong sound and not the fitting one.
    EXPECT_EQ(sounds.played(),
              (std::vector<std::string>{ClassicPuzzleScreen::kPickUpSound, kWrongSound}));
}

TEST_F(ClassicPointerTest, SevenMovesWithTheButtonHeldDragAGroupThatTheReleaseDrops) {
    struct Case {
        int moves;
        bool stillHeld;
    };
    // Fewer moves are still a click: the group stays in the hand.
    const Case cases[] = {{6, true}, {7, false}};
    int piece = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        PieceGroup* group = byPiece[piece];
        const Point from = cellCentre(piece);
        // Seven steps of 20 and 30 pixels end exactly here: 7 * 20 = 140 and 7 * 30 = 210. With
        // six moves the pointer has only come 120 and 180 pixels, and the release itself happens
        // further on.
        const Point to{from.x + 140, from.y + 210};
        press(from);
        for (int step = 1; step <= c.moves; ++step) {
            moveTo({from.x + 20 * step, from.y + 30 * step}, true);
        }
        release(to);
        EXPECT_EQ(play->getHeldGroup() == group, c.stillHeld);
        // After six moves the release left the group in the hand, so one more click has to put it
        // down before the next case can start with an empty hand.
        if (c.stillHeld) {
            clickAt(to);
        }
        EXPECT_EQ(play->getHeldGroup(), nullptr);
        piece += 7;
    }
}

TEST_F(ClassicPointerTest, AGroupDroppedBesideItsNeighbourJoinsItFlush) {
    // Piece 1 is dragged to 6 pixels right of and 9 below where it belongs beside piece 0.
    const Point zero = cellCentre(0);
    // The miss is small enough to snap, and the checks below expect the 6 and 9 pixels to be gone
    // afterwards.
    dragTo(cellCentre(1), {zero.x + kCellW + 6, zero.y + 9});

    PieceGroup* joined = play->groupOfPiece(0);
    ASSERT_EQ(joined, play->groupOfPiece(1));
    EXPECT_EQ(joined->getMemberCount(), 2);
    // Joining two of the 30 groups leaves one fewer: 30 - 1 = 29.
    EXPECT_EQ(play->getGroups().size(), 29u);
    EXPECT_EQ(cellCentre(1), (Point{zero.x + kCellW, zero.y}));
    EXPECT_EQ(cellCentre(0), zero) << "the group that lay there stays";
    EXPECT_EQ(sounds.played().back(), kFitSound);
}

TEST_F(ClassicPointerTest, CtrlClicksSelectGroupsThatThenMoveTogether) {
    ctrlDown();
    clickAt(cellCentre(0));
    clickAt(cellCentre(10));
    clickAt(cellCentre(20));
    clickAt(cellCentre(20));
    ctrlUp();
    EXPECT_EQ(play->selectedGroups(), (std::vector<PieceGroup*>{byPiece[0], byPiece[10]}))
        << "a second Ctrl-click takes a group out of the selection";
    // Both places are noted before the pick-up, so that the same shift of (50, 40) can be checked
    // for each group, not only for the one that was clicked.
    const Point before0 = placeOf(byPiece[0]);
    const Point before10 = placeOf(byPiece[10]);

    // A click on a selected group picks up the whole selection; the next one puts it down.
    const Point from = cellCentre(10);
    clickAt(from);
    EXPECT_EQ(play->getPointer().state(), ClassicPointer::kCarryingSelection);
    EXPECT_TRUE(byPiece[0]->isLifted());
    moveTo({from.x + 50, from.y + 40});
    clickAt({from.x + 50, from.y + 40});

    EXPECT_EQ(placeOf(byPiece[0]), (Point{before0.x + 50, before0.y + 40}));
    EXPECT_EQ(placeOf(byPiece[10]), (Point{before10.x + 50, before10.y + 40}));
    EXPECT_FALSE(byPiece[0]->isLifted());
    EXPECT_EQ(play->getHeldGroup(), nullptr);
    EXPECT_EQ(play->selectedGroups().size(), 2u) << "put down, they stay selected";

    // A plain click on another group lets the selection go.
    clickAt(cellCentre(5));
    EXPECT_TRUE(play->selectedGroups().empty());
}

// One way to start a rubber band: with Ctrl down the press is enough, without it the press has to
// be followed by moves.
struct BandCase {
    std::string what;
    bool ctrl;
};

class RubberBand : public ClassicPointerTest, public testing::WithParamInterface<BandCase> {};

TEST_P(RubberBand, GroupsInsideTheBandGrownByACellAreSelected) {
    // The band runs from (290, 290) to (440, 400); cells are 40 x 30. Pieces 0 and 1 lie
    // inside it; pieces 2, 4 and 5 out of it by less than a cell to the right, the left and
    // the top; piece 3 out of it below by a cell and a pixel.
    placeCell(0, 300, 300);
    placeCell(1, 360, 320);
    // Grown by a cell of 40 x 30, the band reaches from (250, 260) to (480, 430). Piece 2 ends at
    // 430 + 40 = 470, and pieces 4 and 5 start at 262, so all three still count as inside.
    placeCell(2, 430, 300);
    placeCell(4, 262, 300);
    placeCell(5, 300, 262);
    // The lower edge is at 401 + 30 = 431, one pixel past the grown band's 430, so this one stays
    // out.
    placeCell(3, 300, 401);
    const Point corner{290, 290};
    const Point end{440, 400};

    if (GetParam().ctrl) {
        ctrlDown();
        press(corner);
        // Ctrl is let go before the first move, which shows that the band was started by the press
        // and does not need the key afterwards.
        ctrlUp();
        EXPECT_EQ(play->getPointer().state(), ClassicPointer::kBanding) << "at once";
        moveTo(end, true);
    } else {
        press(corner);
        // Seven moves are needed to turn the press into a band. The last one lands exactly on the
        // end point, as multiplying by step before dividing gives 150 * 7 / 7 = 150.
        for (int step = 1; step <= 7; ++step) {
            moveTo({corner.x + (end.x - corner.x) * step / 7,
                    corner.y + (end.y - corner.y) * step / 7},
                   true);
        }
    }
    // Measured before the release, which shrinks the band to nothing: 440 - 290 = 150 wide and 400
    // - 290 = 110 high.
    const Sprite* band = play->getSelectionRect();
    EXPECT_EQ((Point{band->getWidth(), band->getHeight()}), (Point{150, 110}));
    release(end);

    EXPECT_EQ(play->selectedGroups(), (std::vector<PieceGroup*>{byPiece[0], byPiece[1], byPiece[2],
                                                                byPiece[4], byPiece[5]}));
    EXPECT_EQ(band->getWidth(), 0) << "the band is gone";
    EXPECT_EQ(play->getPointer().state(), ClassicPointer::kIdle);
}

INSTANTIATE_TEST_SUITE_P(Table, RubberBand,
                         testing::Values(BandCase{"a Ctrl click starts it", true},
                                         BandCase{"a press moved on the empty table", false}),
                         NamedBy<&BandCase::what>());

TEST_F(ClassicPointerTest, CtrlAndAPausePutDownTheGroupsInTheHand) {
    // A plain click ends the selection there was; then two groups are selected and carried.
    const auto carrySelection = [&](int first, int second) {
        clickAt({790, 300});
        ctrlDown();
        clickAt(cellCentre(first));
        clickAt(cellCentre(second));
        ctrlUp();
        // With Ctrl up again, a click on a selected group lifts the whole selection instead of
        // changing it.
        clickAt(cellCentre(second));
        ASSERT_TRUE(byPiece[first]->isLifted());
    };
    const auto expectAllDown = [&](const char* what) {
        EXPECT_EQ(play->getHeldGroup(), nullptr) << what;
        // The held group alone would not show a member of the selection left in the air, so the
        // lift of each piece's group is checked.
        for (int piece = 0; piece < classictest::kPieces; ++piece) {
            EXPECT_FALSE(byPiece[piece]->isLifted()) << what << ", piece " << piece;
        }
        EXPECT_EQ(play->getPointer().state(), ClassicPointer::kIdle) << what;
    };

    clickAt(cellCentre(4));
    ASSERT_TRUE(byPiece[4]->isLifted());
    ctrlDown();
    ctrlUp();
    expectAllDown("Ctrl with one group");

    carrySelection(0, 10);
    ctrlDown();
    ctrlUp();
    expectAllDown("Ctrl with a selection");

    carrySelection(20, 25);
    // This has to be the last step, since the pause is not released and a paused screen lets
    // nothing be picked up.
    play->holdPause(PuzzleScreen::kPausedByFocus, true);
    expectAllDown("a pause with a selection");
}

TEST_F(ClassicPointerTest, TheRightButtonTurnsAGroupAboutThePointerOnlyWithRotation) {
    const Point at = cellCentre(3);
    messages->broadcast(platform::WM_RBUTTONDOWN, 2, scenetest::pointAt(at.x, at.y));
    // The same wait as in the second half, so that the unchanged rotation is not just a turn that
    // has yet to happen.
    frames(20);
    EXPECT_EQ(byPiece[3]->getRotation(), 0) << "the puzzle does not turn pieces";

    play->options.rotation = true;
    messages->broadcast(platform::WM_RBUTTONDOWN, 2, scenetest::pointAt(at.x, at.y));
    frames(20);
    EXPECT_EQ(byPiece[3]->getRotation(), 1);
    // The point under the pointer stays under it: the cell's middle turned about itself.
    EXPECT_EQ(cellCentre(3), at);
}

TEST_F(ClassicPointerTest, NothingIsTakenWhilePausedOrAboveTheTable) {
    play->holdPause(PuzzleScreen::kPausedByPlayer, true);
    clickAt(cellCentre(0));
    EXPECT_EQ(play->getHeldGroup(), nullptr);
    play->releasePause(PuzzleScreen::kPausedByPlayer, true);

    // A group slid under the menu bar cannot be taken there.
    byPiece[0]->setY(-40);
    // The last pixel row of the menu bar. The table begins right below it, so a group at y -40 on
    // the table has its top edge at the top of the screen.
    clickAt({cellCentre(0).x, kMenuHeight - 1});
    EXPECT_EQ(play->getHeldGroup(), nullptr);
    // The counter-check: the pause is over and the table takes clicks again, so the empty hand
    // before was due to the menu bar.
    clickAt(cellCentre(1));
    EXPECT_EQ(play->getHeldGroup(), byPiece[1]);
}

} // namespace
