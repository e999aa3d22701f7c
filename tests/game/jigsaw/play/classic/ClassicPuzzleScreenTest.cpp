/*
 * Tests the whole classic puzzle screen: its corner drawers, pausing, completion, sorting, the
 * borders-only switch, scattering, saving and a second puzzle on the same screen. The fixture cuts
 * and spreads the pieces but leaves starting play to the tests, which may first join pieces or add
 * groups. Input or a direct call then sets things moving, frames are run until the movement is
 * over, and the groups' parents and places are checked. A group's parent tells where it lies: the
 * table layer or one of the drawers, and its coordinates count from that parent.
 */
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"

#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Switch.h"
#include "game/jigsaw/play/classic/SortLayout.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "tests/game/jigsaw/play/classic/ClassicScreenSupport.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using classictest::kCellH;
using classictest::kCellW;
using classictest::kColumns;
using classictest::kMenuHeight;
using classictest::kPieces;
using classictest::Point;
using Drawer = ClassicPuzzleScreen::Drawer;

// The right drawer's handle on the screen: the table lies 40 pixels down, the drawer's corner
// 55 pixels in from the bottom-right corner of the 800 x 560 table.
constexpr Point kOnRightHandle{770, 580};
// The middle of the 800 x 600 screen, clear of the handles in the four corners.
constexpr Point kAwayFromDrawers{400, 300};

// Play is not started here, so that a test can first join pieces, add groups or set options.
class ClassicPuzzleScreenTest : public classictest::ClassicScreenFixture {
protected:
    void SetUp() override {
        ClassicScreenFixture::SetUp();
        prepare();
        cutPieces();
        spreadOut();
    }

    // Lays the pieces `ids` out as in the picture with the cell of the first at (x, y), and
    // joins them into the first one's group.
    PieceGroup* joinAt(const std::vector<int>& ids, int x, int y) {
        // Each piece is placed by its column and row relative to the first one's. For the ids 2,
        // 3, 4, 8, 9, 10 at (300, 200), piece 10 is two columns right and one row down of piece 2,
        // so it goes to 300 + 2 * 40 = 380 and 200 + 30 = 230.
        for (int id : ids) {
            placeCell(id, x + (id % kColumns - ids[0] % kColumns) * kCellW,
                      y + (id / kColumns - ids[0] / kColumns) * kCellH);
        }
        // The first piece's group is the one that survives. byPiece is not updated here, so the
        // joined pieces have to be looked up with groupOfPiece afterwards.
        PieceGroup* group = play->groupOfPiece(ids[0]);
        for (std::size_t i = 1; i < ids.size(); ++i) {
            PieceGroup* other = play->groupOfPiece(ids[i]);
            // A piece that already belongs to the group is skipped, as a group must not be merged
            // into itself and then removed.
            if (other != group) {
                // The pieces are taken over first and the other group leaves the screen's list
                // second; it is not used after that.
                group->merge(other);
                play->removeGroup(other);
            }
        }
        frames(1);
        return group;
    }

    // Counts a frame as 16 ms and adds one for the remainder, so the wait is never shorter than
    // asked: 300 ms gives 18 + 1 = 19 frames, or 304 ms.
    void waitFrames(int ms) { frames(ms / 16 + 1); }
};

// --- Drawers --------------------------------------------------------------------------------

TEST_F(ClassicPuzzleScreenTest, TheDrawersSitInTheTablesCornersAboveThePieces) {
    startPlaying();
    struct Case {
        Drawer drawer;
        int corner;
        Point home; // on the table
    };
    // Each home is 55 pixels in from two edges of the 800 x 560 table: 800 - 55 = 745 and 560 - 55
    // = 505.
    const Case cases[] = {{ClassicPuzzleScreen::kLeftDrawer, Tray::kBottomLeft, {55, 505}},
                          {ClassicPuzzleScreen::kRightDrawer, Tray::kBottomRight, {745, 505}},
                          {ClassicPuzzleScreen::kToolsDrawer, Tray::kTopRight, {745, 55}},
                          {ClassicPuzzleScreen::kPreviewDrawer, Tray::kTopLeft, {55, 55}}};
    for (const Case& c : cases) {
        Tray& tray = drawer(c.drawer);
        EXPECT_EQ(tray.getCorner(), c.corner);
        EXPECT_EQ((Point{tray.getX(), tray.getY()}), c.home);
        EXPECT_EQ(tray.getParent(), play->getTableLayer());
        EXPECT_TRUE(play->contains(&tray));
    }
    // Drawn after every group: the table's last four children, the preview last.
    GameNode* last = play->getTableLayer()->getLastChild();
    EXPECT_EQ(last, &drawer(ClassicPuzzleScreen::kPreviewDrawer));
    // The preview holds the picture, shrunk, and opens as far as the shrunk picture needs.
    Tray& preview = drawer(ClassicPuzzleScreen::kPreviewDrawer);
    EXPECT_EQ(play->getPictureSprite()->getParent(), &preview);
    // The picture is 6 * 40 = 240 wide and 5 * 30 = 150 high. Shrunk and cut to whole pixels it
    // measures 184 x 115, and with the 55 added the drawer opens to 239 x 170.
    EXPECT_EQ(preview.getOpenWidth(), static_cast<int>(0.77f * 240) + 55);
    EXPECT_EQ(preview.getOpenHeight(), static_cast<int>(0.77f * 150) + 55);
}

TEST_F(ClassicPuzzleScreenTest, AGroupPutDownOnADrawersHandleGoesIntoItAndTheDrawerWaits) {
    startPlaying();
    // Picked up with one click and put down with another, so no button is held while the group
    // travels to the handle.
    clickAt(cellCentre(0));
    moveTo(kOnRightHandle);
    clickAt(kOnRightHandle);

    Tray& right = drawer(ClassicPuzzleScreen::kRightDrawer);
    EXPECT_EQ(byPiece[0]->getParent(), &right);
    EXPECT_TRUE(byPiece[0]->isInTray());
    EXPECT_EQ(play->getHeldGroup(), nullptr);
    // Resting on the handle after the drop does not open the drawer ...
    waitFrames(3000);
    EXPECT_FALSE(right.isExpanded());
    // ... leaving it and coming back does.
    moveTo(kAwayFromDrawers);
    moveTo(kOnRightHandle);
    // The pointer has to rest for the delay before the drawer starts to slide; the extra 100 ms
    // keep the check clear of the last frame of the slide.
    waitFrames(ClassicPuzzleScreen::kDrawerDelayMs + Tray::kSlideMs + 100);
    EXPECT_TRUE(right.isExpanded());

    // Out, the group in it can be taken back onto the table, where it shows.
    const Point shown = cellCentre(0);
    // The group changes its parent from the drawer to the table here, so its own coordinates have
    // to be converted for it to stay in the same place on the screen.
    clickAt(shown);
    EXPECT_EQ(play->getHeldGroup(), byPiece[0]);
    EXPECT_EQ(byPiece[0]->getParent(), play->getTableLayer());
    EXPECT_FALSE(byPiece[0]->isInTray());
    EXPECT_EQ(cellCentre(0), shown);
}

TEST_F(ClassicPuzzleScreenTest, AGroupTooLargeForTheDrawerStaysOnTheTable) {
    // The id is 30 - 500 = -470, which cannot clash with the cut pieces' ids 0 to 29.
    Holder<Piece> wide =
        piecetest::makePiece(kPieces - 500, 420, 60, {0, 0, 420, 60}, {0, 0, 420, 60});
    wide->setDecoy(true);
    auto* group = new PieceGroup(0, 0, wide.get());
    // The group is added before play starts and placed afterwards by hand, in table coordinates.
    play->addGroup(group);
    group->setX(100);
    group->setY(400);
    startPlaying();

    // The group spans 100 to 520 across and, as the table lies 40 pixels down, 440 to 500 on the
    // screen, so this click hits it.
    clickAt({300, 470});
    ASSERT_EQ(play->getHeldGroup(), group);
    moveTo(kOnRightHandle);
    clickAt(kOnRightHandle);
    waitFrames(300);
    EXPECT_EQ(group->getParent(), play->getTableLayer());
    EXPECT_FALSE(group->isInTray());
    // Kept inside the play area: its middle is back on the screen.
    EXPECT_LE(group->getAbsoluteX() + group->width() / 2, 800);
}

TEST_F(ClassicPuzzleScreenTest, ASelectionDroppedInsideTheOpenDrawerGoesIntoItWhereItLies) {
    startPlaying();
    // A click on the handle opens the drawer without the resting delay, so only the slide has to
    // be waited for.
    clickAt({770, 580});
    Tray& right = drawer(ClassicPuzzleScreen::kRightDrawer);
    waitFrames(Tray::kSlideMs);
    ASSERT_TRUE(right.isExpanded());
    // The open area runs from (370, 250) to the screen's corner.
    placeCell(0, 150, 300);
    placeCell(7, 230, 300);
    ctrlDown();
    clickAt(cellCentre(0));
    clickAt(cellCentre(7));
    ctrlUp();
    // Ctrl is up, so this click lifts both groups. It holds piece 7 by its middle, which is why
    // that middle is expected exactly at the drop point.
    clickAt(cellCentre(7));
    moveTo({520, 400});
    clickAt({520, 400});

    EXPECT_EQ(byPiece[0]->getParent(), &right);
    EXPECT_EQ(byPiece[7]->getParent(), &right);
    EXPECT_EQ(cellCentre(7), (Point{520, 400}));
    // Piece 0 lay further left than the drawer reaches: it keeps the margin from its edge.
    EXPECT_EQ(byPiece[0]->getX(), Tray::kMargin);
}

// --- Pause and completion -----------------------------------------------------------------

TEST_F(ClassicPuzzleScreenTest, APauseLocksTheDrawersStopsTheClockAndHidesThePieces) {
    startPlaying();
    // Puts a group in the hand, so that the pause also has something to put down.
    clickAt(cellCentre(2));
    play->holdPause(PuzzleScreen::kPausedByPlayer, true);

    EXPECT_EQ(play->getHeldGroup(), nullptr) << "put down first";
    // Goes through the four drawers by number, which relies on the Drawer values running from 0 to
    // 3.
    for (int which = 0; which < 4; ++which) {
        EXPECT_TRUE(drawer(static_cast<Drawer>(which)).isPaused()) << which;
    }
    EXPECT_TRUE(play->getToolbarClock()->isPaused());
    EXPECT_EQ(byPiece[2]->getFirstPiece()->getAlpha(), 0);
    for (const char* name : {ClassicPuzzleScreen::kShowEdgesButton,
                             ClassicPuzzleScreen::kSortButton, PuzzleScreen::kPauseButton}) {
        GameNode* button = menuButton(name);
        // The three controls are of two classes with differently named queries, so the class is
        // tested before the cast.
        const bool enabled = isKindOf<Switch>(button)
                                 ? static_cast<Switch*>(button)->isSwitchEnabled()
                                 : static_cast<Button*>(button)->isButtonEnabled();
        EXPECT_FALSE(enabled) << name;
    }
    // The pointer on the right drawer's handle opens nothing.
    moveTo(kOnRightHandle);
    waitFrames(2000);
    EXPECT_FALSE(drawer(ClassicPuzzleScreen::kRightDrawer).isExpanded());

    // Releases with the same reason the pause was held for; locks, clock and pieces are then
    // expected back as they were.
    play->releasePause(PuzzleScreen::kPausedByPlayer, true);
    EXPECT_FALSE(drawer(ClassicPuzzleScreen::kRightDrawer).isPaused());
    EXPECT_FALSE(play->getToolbarClock()->isPaused());
    EXPECT_EQ(byPiece[2]->getFirstPiece()->getAlpha(), 255);
}

// The picture is finished either on the table or inside an open drawer, from which the screen has
// to fetch it back.
struct CompletionCase {
    std::string what;
    bool inDrawer;
};

class ClassicCompletion : public ClassicPuzzleScreenTest,
                          public testing::WithParamInterface<CompletionCase> {};

TEST_P(ClassicCompletion, TheLastJoinFinishesThePuzzleAndBringsThePictureHome) {
    std::vector<int> allButLast;
    // Takes the ids 0 to 28 and leaves out 29, the bottom-right piece, so that a single join
    // completes the puzzle.
    for (int id = 0; id < kPieces - 1; ++id) {
        allButLast.push_back(id);
    }
    PieceGroup* picture = joinAt(allButLast, 150, 150);
    startPlaying();
    Tray& right = drawer(ClassicPuzzleScreen::kRightDrawer);
    if (GetParam().inDrawer) {
        clickAt({770, 580});
        waitFrames(Tray::kSlideMs);
        ASSERT_TRUE(right.isExpanded());
        // The whole picture is dragged by its first piece. The drop point has to lie within the
        // open drawer for the group to go into it.
        dragTo(cellCentre(0), {400, 280});
        ASSERT_EQ(picture->getParent(), &right);
    }
    // A stand-alone file is written at the save path, so that its disappearance on completion can
    // be seen. The directory may not exist yet and has to be made first.
    std::filesystem::create_directories(std::filesystem::path(play->saveGamePath).parent_path());
    writeWholeFile(play->saveGamePath, "saved");

    // The last piece dropped 4 pixels off its place.
    const Point last = cellCentre(kPieces - 2);
    // Piece 28 is the left neighbour of piece 29 in the bottom row, so the right place is one cell
    // width further right; the drop misses it by 4 across and 3 up.
    dragTo(cellCentre(kPieces - 1), {last.x + kCellW + 4, last.y - 3});

    // The large group must survive the join, because the checks below go on using the pointer to
    // it.
    ASSERT_EQ(play->groupOfPiece(kPieces - 1), picture);
    EXPECT_TRUE(play->isCompleted());
    EXPECT_TRUE(play->isInputBlocked());
    EXPECT_FALSE(std::filesystem::exists(play->saveGamePath)) << "the save game is gone";
    for (int which = 0; which < 4; ++which) {
        EXPECT_FALSE(drawer(static_cast<Drawer>(which)).isVisible()) << which;
    }
    EXPECT_EQ(picture->getParent(), play->getTableLayer()) << "out of the drawer it was in";
    EXPECT_TRUE(picture->isVisible());
    // The picture travels to its final place over several frames, so its position is read only
    // after the move.
    waitFrames(700);
    EXPECT_EQ((Point{picture->getX(), picture->getY()}),
              (Point{ClassicPuzzleScreen::kFinishedX, ClassicPuzzleScreen::kFinishedY}));
    EXPECT_EQ(sounds.played().back(), ClassicPuzzleScreen::kCompleteSound);
}

INSTANTIATE_TEST_SUITE_P(Table, ClassicCompletion,
                         testing::Values(CompletionCase{"on the table", false},
                                         CompletionCase{"in a drawer", true}),
                         NamedBy<&CompletionCase::what>());

// --- Sorting and borders only -------------------------------------------------------------

TEST_F(ClassicPuzzleScreenTest, SortingLaysTheLooseSinglePiecesOutInBandsByRegion) {
    // Pieces 0 and 1 make a pair, which stays; pieces 2-4, 8-10 make a group of six, which
    // goes to the top of the table.
    PieceGroup* pair = joinAt({0, 1}, 200, 300);
    // With the pair and the six taken out, 22 loose pieces remain, 11 in each half: the left loses
    // 0, 1, 2 and 8 of its 15, the right 3, 4, 9 and 10.
    PieceGroup* six = joinAt({2, 3, 4, 8, 9, 10}, 300, 200);
    startPlaying();
    const Point pairAt{pair->getX(), pair->getY()};
    const int sixX = six->getX();

    play->sortPieces();
    // The pieces glide to their places, so the positions count only after the full move time; 50
    // ms are added as a margin.
    waitFrames(kSortMoveMs + 50);

    EXPECT_EQ((Point{pair->getX(), pair->getY()}), pairAt);
    // A large group moves straight up: its y changes and its x has to stay.
    EXPECT_EQ(six->getY(), kSortLargeGroupY);
    EXPECT_EQ(six->getX(), sixX);
    // Two regions of 11 loose pieces each on an 800-pixel screen with 40-pixel cells: bands
    // 335 wide from 0 and from 385, in the order the regions first come in the group list
    // (piece 5, of the right half, is the first loose one).
    const int top = 600 - kSortStripHeight;
    for (const Holder<PieceGroup>& group : play->getGroups()) {
        if (group->getMemberCount() != 1) {
            continue;
        }
        const Piece& piece = *group->getFirstPiece();
        // Piece 5 puts the right half first, so that region, with the key 0x0000BB, gets the band
        // from 0, and the left half gets the one from 335 + 50 = 385.
        const int bandX = piece.getRegionKey().value == 0x0000BBu ? 0 : 385;
        SCOPED_TRACE(piece.getId());
        EXPECT_GE(group->getX(), bandX);
        EXPECT_LT(group->getX(), bandX + 335);
        EXPECT_GE(group->getY(), top);
        EXPECT_LT(group->getY(), top + kSortStripDepth);
    }
    const std::string sound = sounds.played().back();
    // Either of two sounds may be played, so the test accepts both.
    EXPECT_TRUE(sound == ClassicPuzzleScreen::kSortSound1 ||
                sound == ClassicPuzzleScreen::kSortSound2);
}

TEST_F(ClassicPuzzleScreenTest, SortingGroupsOfTwoToFourMovesNothing) {
    // Joins all 30 pieces into ten groups of three, two to a row of the picture, leaving no single
    // piece to sort. Row 1 gives 6, 7, 8 at (50, 120) and 9, 10, 11 at (410, 120).
    for (int row = 0; row < 5; ++row) {
        const int first = row * kColumns;
        joinAt({first, first + 1, first + 2}, 40 + row * 10, 40 + row * 80);
        joinAt({first + 3, first + 4, first + 5}, 400 + row * 10, 40 + row * 80);
    }
    startPlaying();
    std::vector<Point> before;
    for (const Holder<PieceGroup>& group : play->getGroups()) {
        before.push_back({group->getX(), group->getY()});
    }
    play->sortPieces();
    waitFrames(kSortMoveMs + 50);
    std::vector<Point> after;
    for (const Holder<PieceGroup>& group : play->getGroups()) {
        after.push_back({group->getX(), group->getY()});
    }
    // Places are compared in list order, so a changed order of the groups would fail here as well
    // as a moved group.
    EXPECT_EQ(after, before);
}

TEST_F(ClassicPuzzleScreenTest, BordersOnlyHidesTheInnerPiecesInTheToolsDrawerAndBringsThemBack) {
    // An inner pair is a group, not a single piece: it stays where it is.
    PieceGroup* innerPair = joinAt({7, 8}, 300, 400);
    startPlaying();
    Tray& tools = drawer(ClassicPuzzleScreen::kToolsDrawer);
    // Searches the groups afresh on each call, so the same question can be asked before and after
    // the switch is used.
    const auto innerSingles = [&] {
        std::vector<PieceGroup*> found;
        for (const Holder<PieceGroup>& group : play->getGroups()) {
            if (group->getMemberCount() == 1 && !group->getFirstPiece()->isBorder()) {
                found.push_back(group.get());
            }
        }
        return found;
    };
    ASSERT_EQ(innerSingles().size(), 10u) << "12 inner pieces of a 6 x 5 puzzle, two joined";

    clickAt(centreOf(menuButton(ClassicPuzzleScreen::kShowEdgesButton)));
    waitFrames(300);
    EXPECT_FALSE(play->isShowingAllPieces());
    for (PieceGroup* group : innerSingles()) {

        EXPECT_EQ(group->getParent(), &tools) << group->getFirstPiece()->getId();
        EXPECT_TRUE(group->isInTray());
    }
    // The counterpart to the loop above: border pieces must not have been put away with the inner
    // ones.
    for (const Holder<PieceGroup>& group : play->getGroups()) {
        if (group->getFirstPiece()->isBorder()) {
            EXPECT_EQ(group->getParent(), play->getTableLayer());
        }
    }
    EXPECT_EQ(innerPair->getParent(), play->getTableLayer());
    EXPECT_EQ(sounds.played().back(), ClassicPuzzleScreen::kBordersOffSound);

    // The same button a second time undoes the first click, and the pieces come back to the table
    // at new places.
    clickAt(centreOf(menuButton(ClassicPuzzleScreen::kShowEdgesButton)));
    waitFrames(300);
    EXPECT_TRUE(play->isShowingAllPieces());
    for (PieceGroup* group : innerSingles()) {
        SCOPED_TRACE(group->getFirstPiece()->getId());
        EXPECT_EQ(group->getParent(), play->getTableLayer());
        EXPECT_FALSE(group->isInTray());
        // Places are in table coordinates again, with 100 pixels kept free at the right and at the
        // bottom: x stays below 700 and y below 600 - 100 - 40 = 460.
        EXPECT_GE(group->getX(), 0);
        EXPECT_LT(group->getX(), 800 - 100);
        EXPECT_GE(group->getY(), 0);
        EXPECT_LT(group->getY(), 600 - 100 - kMenuHeight);
    }
    EXPECT_EQ(sounds.played().back(), ClassicPuzzleScreen::kBordersOnSound);
}

TEST_F(ClassicPuzzleScreenTest, BordersOnlyWaitsUntilNothingMovesAndTheSwitchSaysSo) {
    startPlaying();
    auto* edges = static_cast<Switch*>(menuButton(ClassicPuzzleScreen::kShowEdgesButton));
    // Sets the pieces moving, and the click follows without waiting for them. The request has to
    // be refused and the switch has to spring back, or it would show a state the table is not in.
    play->sortPieces();
    clickAt(centreOf(edges));
    EXPECT_TRUE(play->isShowingAllPieces()) << "the pieces were still moving";
    EXPECT_FALSE(edges->isChecked());
    // Once the pieces have come to rest, the same click is accepted.
    waitFrames(300);
    clickAt(centreOf(edges));
    EXPECT_FALSE(play->isShowingAllPieces());
    EXPECT_TRUE(edges->isChecked());
}

// --- Preparing, saving, the next puzzle ---------------------------------------------------

TEST_F(ClassicPuzzleScreenTest, ScatteringPutsEveryGroupOnTheTableEvenOneAsLargeAsIt) {
    // A piece of exactly the table's size, 800 x 560, leaves no room for a random place: 800 - 800
    // = 0 and 560 - 560 = 0, so (0, 0) is the only one.
    Holder<Piece> huge =
        piecetest::makePiece(kPieces - 500, 800, 560, {0, 0, 800, 560}, {0, 0, 800, 560});
    auto* table = new PieceGroup(0, 0, huge.get());
    play->addGroup(table);
    play->scatterGroups();
    for (const Holder<PieceGroup>& group : play->getGroups()) {
        EXPECT_GE(group->getX(), 0);
        EXPECT_GE(group->getY(), 0);
        // The table-sized group is left out here because its exact place is checked at the end.
        if (group.get() != table) {
            EXPECT_LE(group->getX() + group->width(), 800);
            EXPECT_LE(group->getY() + group->height(), 600 - kMenuHeight);
        }
    }
    EXPECT_EQ((Point{table->getX(), table->getY()}), (Point{0, 0}));
}

TEST_F(ClassicPuzzleScreenTest, TheSaveGameRecordsEachGroupAndTheDrawerItLiesIn) {
    PieceGroup* pair = joinAt({12, 13}, 200, 300);
    // These options differ from one another and are read back below, which shows that they went
    // through the file.
    play->options.seed = 4321;
    play->options.rotation = true;
    startPlaying();
    pair->rotate(300, 300, false, false);
    // The tools drawer takes piece 5, the left one piece 9.
    drawer(ClassicPuzzleScreen::kToolsDrawer).putInAtRandom(byPiece[5]);
    drawer(ClassicPuzzleScreen::kLeftDrawer).putInAtRandom(byPiece[9]);
    // Sends inner single pieces to the tools drawer, so the save game covers many groups in a
    // drawer besides the ones put there by hand.
    play->toggleBordersOnly();
    waitFrames(300);
    // Set just before saving, so that the recorded time can be compared exactly.
    play->getToolbarClock()->setTime(125000);

    ASSERT_TRUE(play->writeSaveGameIfInPlay());
    BinaryFile file;
    const std::optional<SavedClassicGame> saved = readClassicSaveGame(file, play->saveGamePath);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->options.seed, 4321);
    EXPECT_TRUE(saved->options.rotation);
    EXPECT_FALSE(saved->showAllPieces);
    EXPECT_EQ(saved->elapsedMs, 125000);
    ASSERT_EQ(saved->groups.size(), play->getGroups().size());
    // Records are matched with groups by index, so the file has to keep the order of the screen's
    // group list.
    for (std::size_t i = 0; i < saved->groups.size(); ++i) {
        const SavedClassicGroup& record = saved->groups[i];
        const PieceGroup& group = *play->getGroups()[i];
        SCOPED_TRACE(group.getFirstPiece()->getId());
        EXPECT_EQ(record.rotation, group.getRotation());
        EXPECT_EQ((Point{record.x, record.y}), (Point{group.getX(), group.getY()}));
        ASSERT_EQ(record.pieces.size(), group.getPieces().size());
        EXPECT_EQ(record.pieces[0].id, group.getFirstPiece()->getId());
        // The numbers the file uses for the drawers: 0 for the left one and 2 for the tools
        // drawer; -1 is only this test's mark for a group on the table.
        const int expected = group.getParent() == &drawer(ClassicPuzzleScreen::kLeftDrawer)    ? 0
                             : group.getParent() == &drawer(ClassicPuzzleScreen::kToolsDrawer) ? 2
                                                                                               : -1;
        EXPECT_EQ(record.inDrawer, expected >= 0);
        // The drawer number is compared only for a group that lies in a drawer.
        if (record.inDrawer) {
            EXPECT_EQ(record.drawer, expected);
        }
    }
    // Piece 13's group was merged into piece 12's and removed. It came later in the list, so the
    // pair is still at index 12.
    EXPECT_EQ(saved->groups[12].pieces.size(), 2u);
    EXPECT_EQ(saved->groups[12].rotation, 1);
}

TEST_F(ClassicPuzzleScreenTest, TheNextPuzzleOnTheSameScreenStartsWithNewDrawersAndAllPieces) {
    startPlaying();
    play->toggleBordersOnly();
    waitFrames(300);
    Tray* oldTools = &drawer(ClassicPuzzleScreen::kToolsDrawer);
    // Keeps the old drawer alive past the end of its puzzle. Without that its memory could be
    // reused for the new drawer, and comparing the two addresses below would prove nothing.
    Holder<Tray> keep(oldTools);

    manager->setNextScene(modeScreen);
    // The scene change is carried out while frames run; only then has the screen let go of its
    // drawers, helps and arrows.
    frames(2);
    EXPECT_EQ(play->getDrawer(ClassicPuzzleScreen::kToolsDrawer), nullptr);
    EXPECT_FALSE(play->contains(oldTools));
    EXPECT_TRUE(play->isShowingAllPieces());
    EXPECT_EQ(play->getComponent(PuzzleScreen::kToolsHelp), nullptr);
    EXPECT_EQ(play->getLeftArrow(), nullptr);

    // The entries point to the first puzzle's groups, so they are dropped before new pieces are
    // cut.
    byPiece.clear();
    prepare();
    cutPieces();
    spreadOut();
    startPlaying();
    EXPECT_NE(play->getDrawer(ClassicPuzzleScreen::kToolsDrawer), oldTools);
    EXPECT_TRUE(play->isShowingAllPieces());
    // Picking up a piece shows that input works again and reaches the groups of the new puzzle.
    clickAt(cellCentre(3));
    EXPECT_EQ(play->getHeldGroup(), byPiece[3]);
}

} // namespace
