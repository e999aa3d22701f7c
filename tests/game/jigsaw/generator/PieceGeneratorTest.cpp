/*
 * Checks the cutting of a picture into puzzle pieces, from the small rules for region keys and the
 * loading bar up to whole puzzles in classic and express play. The fixture's usual path is to
 * prepare the play screen, set its options, start the generator on the challenge screen and run
 * frames until the play screen is current. The results are then read from the play screen: its
 * groups, its options and the hooks it recorded in order. The save game tests write a file first
 * and cut afterwards, since the restore happens as part of the cut.
 */
#include "game/jigsaw/generator/PieceGenerator.h"

#include "game/jigsaw/generator/CutRules.h"
#include "game/jigsaw/pieces/PieceRules.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using playtest::PlayScreenFixture;

TEST(CutRules, TheRegionKeyIsTheNegatedMaskPixelAndOutsideReadsAsNought) {
    Holder<MemoryBuffer32> mask =
        pixeltest::makeImage(2, 2, {0xFF000010u, 0x80000000u, 0x00000000u, 0xFFFFFFFFu}, true);
    struct Case {
        int x;
        int y;
        std::uint32_t key;
    };
    // The key is 0 minus the pixel in 32 bits, so 0xFF000010 gives 0x00FFFFF0 and 0xFFFFFFFF gives
    // 1, while 0x80000000 is its own negation. The second row holds points outside the 2 x 2 mask;
    // x = 2 is already outside.
    const Case cases[] = {
        {0, 0, 0x00FFFFF0u}, {1, 0, 0x80000000u}, {0, 1, 0u}, {1, 1, 1u},
        {2, 0, 0u},          {-1, 0, 0u},         {0, 2, 0u}, {0, -5, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regionKeyAt(mask.get(), c.x, c.y).value, c.key) << c.x << "," << c.y;
    }
    EXPECT_EQ(regionKeyAt(nullptr, 0, 0).value, 0u);
}

TEST(CutRules, AKeyStartsARegionWhenItIsNewAndNotNegative) {
    const std::vector<Color> known{Color(5u), Color(0x00FFFFF0u)};
    // Zero counts as a key like others, and 0x7FFFFFFF is the largest one without the sign bit.
    EXPECT_TRUE(isNewRegion(Color(0u), known));
    EXPECT_TRUE(isNewRegion(Color(0x7FFFFFFFu), known));
    EXPECT_FALSE(isNewRegion(Color(5u), known));
    // The list is empty here, so it can only be the sign bit that refuses these keys.
    EXPECT_FALSE(isNewRegion(Color(0x80000000u), {}));
    EXPECT_FALSE(isNewRegion(Color(0xFFFFFFFFu), {}));
}

TEST(CutRules, TheLoadingBarFillsInWholeStepsPerCell) {
    // 300 / 108 = 2 pixels a cell: a 108-piece puzzle ends at 216 pixels.
    EXPECT_EQ(loadingBarWidth(300, 108, 1), 2);
    EXPECT_EQ(loadingBarWidth(300, 108, 108), 216);
    EXPECT_EQ(loadingBarWidth(300, 30, 30), 300);
    EXPECT_EQ(loadingBarWidth(300, 30, 4), 40);
    // With no cells there is nothing to divide by, and the bar stays empty.
    EXPECT_EQ(loadingBarWidth(300, 0, 4), 0);
}

// A puzzle cut on the play screen from a 400 x 300 picture whose every pixel tells where it
// came from, with the generator shown on the challenge screen, as the puzzle dialogs start it.
class PieceGeneratorTest : public PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        Holder<MemoryBuffer32> picture(createBuffer32(400, 300));
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                // The alpha is forced to full, so the pattern fills just the colour bits and each
                // pixel is opaque.
                picture->pixel(x, y) = 0xFF000000u | piecetest::patternAt(x, y);
            }
        }
        resources.add("PUZZLE_PATTERN", PuzzleScreen::kManualSection, picture.get(), false);
        puzzle = playtest::makePuzzle(7, 1, "PUZZLE_PATTERN", kDataFile);
    }

    PieceGenerator* startGenerator(bool classic = true) {
        auto* generator =
            asPieceGenerator(modeScreen->getOrCreateComponent(PieceGenerator::kDefinition, true));
        EXPECT_NE(generator, nullptr);
        modeScreen->addComponent(generator);
        // The generator gets its play screen before either init call, which picks classic or
        // express cutting.
        generator->setScreen(play);
        if (classic) {
            generator->initClassic();
        } else {
            generator->initExpress();
        }
        return generator;
    }
    // Runs the generator until the play screen is current; the loading bar's width after each
    // frame.
    std::vector<int> cut(bool classic = true) {
        // The generator takes itself off the challenge screen when it is done, so the holder keeps
        // it alive for the width read in each frame and for the isFinished() check.
        Holder<PieceGenerator> generator(startGenerator(classic));
        std::vector<int> widths;
        const int frames = framesUntil(
            [&] {
                widths.push_back(generator->getLoadingBar()->getClipRect()->w);
                return manager->getCurrentScene() == play;
            },
            200);
        EXPECT_GT(frames, 0) << "the play screen was asked for";
        EXPECT_TRUE(generator->isFinished());
        EXPECT_EQ(modeScreen->getComponent(PieceGenerator::kDefinition), nullptr)
            << "the generator took itself off";
        return widths;
    }
    void leavePuzzle() {
        manager->setNextScene(modeScreen);
        frames(2);
    }

    const Piece& piece(int id) {
        PieceGroup* group = play->groupOfPiece(id);
        EXPECT_NE(group, nullptr) << id;
        // A joined group holds several pieces, so the group found for an id still has to be
        // searched for the piece itself.
        for (const Holder<Piece>& held : group->getPieces()) {
            if (held->getId() == id) {
                return *held;
            }
        }
        return *group->getFirstPiece();
    }
    std::vector<int> ids() const {
        std::vector<int> all;
        // Follows the order of the groups and then of the pieces in each, so straight after a cut
        // the ids stand in the order the pieces were made.
        for (const Holder<PieceGroup>& group : play->getGroups()) {
            for (const Holder<Piece>& held : group->getPieces()) {
                all.push_back(held->getId());
            }
        }
        return all;
    }
};

TEST_F(PieceGeneratorTest, ANewPuzzleIsCutFourCellsAFrameIntoNumberedPiecesWithNeighbours) {
    prepare(4); // 6 x 5
    // 300 / 30 = 10 pixels a cell; the last frames finish and switch to the play screen.
    EXPECT_EQ(cut(), (std::vector<int>{40, 80, 120, 160, 200, 240, 280, 300, 300, 300}));
    ASSERT_EQ(play->getGroups().size(), 30u);
    std::vector<int> expected(30);
    for (int id = 0; id < 30; ++id) {
        expected[id] = id;
    }
    EXPECT_EQ(ids(), expected) << "in cell order";
    EXPECT_EQ(play->pieceCount, 30);
    EXPECT_NE(play->options.seed, 0) << "a new puzzle is seeded from the clock";
    EXPECT_EQ(play->hooks, (std::vector<std::string>{"scatter"}));
    EXPECT_TRUE(play->isInPlay());

    // The order is above, left, below, right. With 6 columns, piece 8 is at column 2, row 1, so it
    // has 8 - 6 = 2 above and 8 + 6 = 14 below.
    EXPECT_EQ(piece(0).getNeighbours(), (PieceNeighbours{kNoNeighbour, kNoNeighbour, 6, 1}));
    EXPECT_EQ(piece(8).getNeighbours(), (PieceNeighbours{2, 7, 14, 9}));
    EXPECT_EQ(piece(29).getNeighbours(), (PieceNeighbours{23, 28, kNoNeighbour, kNoNeighbour}));
    EXPECT_TRUE(piece(5).isBorder());
    EXPECT_TRUE(piece(24).isBorder());
    EXPECT_FALSE(piece(8).isBorder());
    for (int id : {0, 1, 6}) {
        EXPECT_FALSE(piece(id).isDecoy());
        EXPECT_EQ(play->groupOfPiece(id)->getRotation(), 0) << "no rotation asked for";
    }
    // The pieces come from where their cells lie in the picture.
    EXPECT_LT(piece(0).getHomeX(), piece(1).getHomeX());
    EXPECT_LT(piece(0).getHomeY(), piece(6).getHomeY());
}

TEST_F(PieceGeneratorTest, TheExtraBorderMakesThePiecesBesideItsLineBorderPieces) {
    prepare(3); // 8 x 5
    play->options.extraBorder = true;
    play->options.extraBorderIndex = 3;
    cut();
    EXPECT_EQ(play->options.extraBorderIndex, 3) << "an index in range is kept";
    // Takes column and row, while ids run row by row: border(2, 3) is piece 3 x 8 + 2 = 26. Apart
    // from (2, 4) in the last row, the cells asked about lie away from the puzzle's edge, so only
    // the extra line can make them border pieces.
    const auto border = [&](int column, int row) { return piece(row * 8 + column).isBorder(); };
    EXPECT_TRUE(border(2, 3));
    EXPECT_TRUE(border(3, 3));
    EXPECT_TRUE(border(2, 4));
    EXPECT_TRUE(border(5, 2));
    EXPECT_TRUE(border(5, 3));
    EXPECT_FALSE(border(2, 2)) << "above the L's corner";
    EXPECT_FALSE(border(1, 3));
    EXPECT_FALSE(border(5, 1));
    EXPECT_FALSE(border(4, 1));
}

TEST_F(PieceGeneratorTest, DecoysComeInASecondPassOnlyInInnerCellsNumberedBelowTheRealOnes) {
    prepare(2); // 10 x 6
    play->options.decoys = true;
    const std::vector<int> widths = cut();
    // The bar fills once for the 60 cells, then again from empty for the decoy pass.
    const auto restart =
        std::adjacent_find(widths.begin(), widths.end(), [](int a, int b) { return b < a; });
    ASSERT_NE(restart, widths.end()) << "the bar started again";
    EXPECT_EQ(*restart, 300);
    // 300 / 60 = 5 pixels a cell, so the first four cells of the decoy pass show 20.
    EXPECT_EQ(*(restart + 1), 20);

    std::vector<int> decoys;
    for (int id : ids()) {
        if (id < 0) {
            decoys.push_back(id);
        } else {
            EXPECT_FALSE(piece(id).isDecoy());
        }
    }
    ASSERT_FALSE(decoys.empty());
    EXPECT_LE(decoys.size(), 45u) << "only the 9 x 5 inner cells";
    for (std::size_t i = 0; i < decoys.size(); ++i) {
        // With 60 cells the decoys count up from -440. At most 45 of them reach -396, so a decoy's
        // id stays negative and `id < 0` is enough to tell it from a real piece.
        EXPECT_EQ(decoys[i], 60 - 500 + static_cast<int>(i)) << "numbered in the order made";
        const Piece& decoy = piece(decoys[i]);
        EXPECT_TRUE(decoy.isDecoy());
        // Half a cell right and down of its cell: never beyond the last column or row.
        EXPECT_LT(decoy.getHomeX(), 400);
        EXPECT_LT(decoy.getHomeY(), 300);
    }
    EXPECT_EQ(play->pieceCount, 60 + static_cast<int>(decoys.size()));
}

TEST_F(PieceGeneratorTest, AnExpressPuzzleHasNoDecoysAndItsLayoutFollowsTheStartPiece) {
    // The play mode is set before the screen is prepared, and cut(false) then starts the matching
    // express cut.
    context->playMode = GameContext::kExpressPlay;
    prepare(4);
    play->options.decoys = true;
    cut(false);
    EXPECT_EQ(play->getGroups().size(), 30u);
    for (int id : ids()) {
        EXPECT_GE(id, 0);
    }
    // No "scatter" here: the start piece comes first, then the frame and the row's capacity,
    // before the row is laid out.
    EXPECT_EQ(play->hooks, (std::vector<std::string>{"start piece", "board frame", "row capacity",
                                                     "lay out row", "hints"}));
}

// Every region of the mask under a piece's middle is counted once; a mask pixel whose negation
// is negative (as 0x80000000, which a signed negation could not even make) belongs to none.
TEST_F(PieceGeneratorTest, RegionsAreTheMaskColoursUnderThePiecesMiddles) {
    Holder<MemoryBuffer32> mask(createBuffer32(400, 300));
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            // Cells are about 67 pixels wide, so the middles of columns 0 to 2 (the last near 167)
            // fall on the left colour and those of columns 3 to 5 (from about 233) on the right
            // one.
            mask->pixel(x, y) = x < 200 ? 0xFF000010u : 0x80000000u;
        }
    }
    // The generator finds the mask by the picture's name with _MASK added, so it has to be there
    // before the cut.
    resources.add("PUZZLE_PATTERN_MASK", PuzzleScreen::kManualSection, mask.get(), false);
    prepare(4);
    cut();
    EXPECT_EQ(play->getRegionCount(), 1);
    ASSERT_EQ(play->getRegionColours().size(), 1u);
    EXPECT_EQ(play->getRegionColours()[0].value, 0x00FFFFF0u);
    EXPECT_EQ(piece(0).getRegionKey().value, 0x00FFFFF0u);
    // The piece keeps its negative key although that key is not counted as a region.
    EXPECT_EQ(piece(5).getRegionKey().value, 0x80000000u);
}

// The first cut's groups as the classic writer would store them.
SavedClassicGame savedFrom(const playtest::TestPuzzleScreen& screen) {
    SavedClassicGame game;
    game.options = screen.options;
    game.elapsedMs = 65000;
    for (const Holder<PieceGroup>& group : screen.getGroups()) {
        SavedClassicGroup saved;
        saved.rotation = group->getRotation();
        saved.x = group->getX();
        saved.y = group->getY();
        for (int drawer = 0; drawer < 3; ++drawer) {
            // The drawer is known by the group's parent alone; a group on the table matches none
            // and keeps the record's defaults.
            if (group->getParent() == screen.drawers[drawer].get()) {
                saved.inDrawer = true;
                saved.drawer = drawer;
            }
        }
        for (const Holder<Piece>& piece : group->getPieces()) {
            saved.pieces.push_back(
                {piece->getId(), piece->getX(), piece->getY(), piece->isDecoy()});
        }
        game.groups.push_back(saved);
    }
    return game;
}

// What must be the same before and after a restore. The image is a copy of the pixels, so it
// outlasts the first puzzle, while `parent` is good for comparing only, as the nodes are made
// anew.
struct GroupState {
    std::vector<int> ids;
    int rotation;
    int x;
    int y;
    const GameNode* parent;
    bool inTray;
    std::vector<std::uint32_t> firstImage;

    bool operator==(const GroupState&) const = default;
};

std::map<int, GroupState> stateOf(const PuzzleScreen& screen) {
    std::map<int, GroupState> state;
    for (const Holder<PieceGroup>& group : screen.getGroups()) {
        GroupState each{{},
                        group->getRotation(),
                        group->getX(),
                        group->getY(),
                        group->getParent(),
                        group->isInTray(),
                        pixeltest::pixelsOf(piecetest::shownImage(*group->getFirstPiece()))};
        for (const Holder<Piece>& piece : group->getPieces()) {
            each.ids.push_back(piece->getId());
        }
        // Keyed by the first piece's id, which still names the same group after another cut.
        state[each.ids.front()] = each;
    }
    return state;
}

// A classic puzzle with turns and decoys is played a little (groups joined, moved, turned, one
// put in a drawer), saved, left, and continued: it is cut again identically and every group
// comes back as it was.
TEST_F(PieceGeneratorTest, AClassicSaveGameIsCutAgainAndItsGroupsComeBack) {
    prepare(4);
    play->options.rotation = true;
    play->options.decoys = true;
    cut();
    // Join pieces 0, 1 and 6 as the player would: turned alike, side by side.
    PieceGroup* first = play->groupOfPiece(0);
    for (int id : {1, 6}) {
        PieceGroup* other = play->groupOfPiece(id);
        // Both groups must be turned alike before they join, as the cut gave each its own
        // rotation.
        while (other->getRotation() != first->getRotation()) {
            other->rotate(0, 0, false, false);
        }
        first->merge(other);
        play->removeGroup(other);
    }
    first->setX(120);
    first->setY(90);
    PieceGroup* inDrawer = play->groupOfPiece(14);
    // Both the parent and the flag are set: savedFrom() takes the drawer from the parent, while
    // stateOf() reads the flag.
    play->drawers[2]->addChild(inDrawer);
    inDrawer->setInTray(true);
    inDrawer->setX(5);
    play->groupOfPiece(20)->setX(333);
    const SavedClassicGame saved = savedFrom(*play);
    ASSERT_TRUE(writeClassicSaveGame(play->getSaveFile(), play->saveGamePath, saved));
    frames(2); // the merged groups leave the tree
    const std::map<int, GroupState> before = stateOf(*play);
    const int groupCount = static_cast<int>(play->getGroups().size());
    const int seed = play->options.seed;
    const int extraBorderIndex = play->options.extraBorderIndex;
    leavePuzzle();

    // Continued: the dialogs set what the category says, the save game the rest.
    prepare(1);
    play->options.rotation = true;
    play->options.decoys = true;
    cut();
    EXPECT_EQ(play->options.seed, seed);
    EXPECT_EQ(play->options.pieceSize, 4);
    EXPECT_EQ(play->options.extraBorderIndex, extraBorderIndex);
    EXPECT_TRUE(play->options.rotation) << "the saved turns are allowed again";
    EXPECT_EQ(play->savedElapsedMs, 65000);
    EXPECT_EQ(static_cast<int>(play->getGroups().size()), groupCount);
    std::map<int, GroupState> after = stateOf(*play);
    // The drawers are new nodes of the new puzzle.
    for (auto& [id, state] : after) {
        for (int drawer = 0; drawer < 3; ++drawer) {
            if (state.parent == play->drawers[drawer].get()) {
                state.parent = nullptr;
            }
        }
    }
    std::map<int, GroupState> expected = before;
    for (auto& [id, state] : expected) {
        state.parent = state.inTray ? nullptr : play->getTableLayer();
    }
    for (auto& [id, state] : after) {
        if (state.parent != nullptr && state.parent != play->getTableLayer()) {
            ADD_FAILURE() << "group " << id << " lies somewhere else";
        }
    }
    for (const auto& [id, state] : expected) {
        SCOPED_TRACE(id);
        // Stops here if the group is missing, since after[id] would otherwise add an empty one and
        // compare with that. Together with the equal group count this also rules out extra groups.
        ASSERT_TRUE(after.count(id));
        EXPECT_EQ(after[id].ids, state.ids);
        EXPECT_EQ(after[id].rotation, state.rotation);
        EXPECT_EQ(after[id].x, state.x);
        EXPECT_EQ(after[id].y, state.y);
        EXPECT_EQ(after[id].inTray, state.inTray);
        EXPECT_EQ(after[id].firstImage, state.firstImage) << "cut and turned alike";
    }
    // The comparison above dropped which drawer it was, so the third one is checked by itself.
    EXPECT_EQ(play->groupOfPiece(14)->getParent(), play->drawers[2].get());
    EXPECT_EQ(play->hooks, (std::vector<std::string>{"show all off"})) << "nothing scattered";
}

TEST_F(PieceGeneratorTest, ADamagedSaveGameStartsThePuzzleNew) {
    prepare(4);
    // The length is given because the text holds zero bytes: 4 bytes and the 7 of "garbage".
    // Without it the string would end after the first byte.
    writeWholeFile(play->saveGamePath, std::string("\x02\x00\x00\x00garbage", 11));
    cut();
    EXPECT_EQ(play->getGroups().size(), 30u);
    EXPECT_EQ(play->hooks, (std::vector<std::string>{"scatter"}));
    EXPECT_EQ(play->savedElapsedMs, 0);
}

// A save game may name a decoy the cut again does not make (one whose draws were changed):
// a group led by it is passed over, and so is such a piece further in a group.
TEST_F(PieceGeneratorTest, ASavedPieceTheCutDoesNotMakeIsPassedOver) {
    prepare(4);
    play->options.decoys = true;
    cut();
    int decoys = 0;
    for (int id : ids()) {
        decoys += id < 0 ? 1 : 0;
    }
    ASSERT_LT(decoys, 20) << "a decoy number is left unmade";
    // Decoys are numbered from 30 - 500 = -470 without gaps, so this is the first number not used:
    // after 8 decoys, -470 to -463, it is -462. The 5 x 4 inner cells allow 20 at most.
    const int unmade = 30 - 500 + decoys;
    SavedClassicGame saved = savedFrom(*play);
    saved.groups[0].pieces.push_back({unmade, 10, 0, true}); // after piece 0
    saved.groups[1].x = 250;
    SavedClassicGroup led;
    led.x = 77;
    led.pieces = {{unmade + 1, 0, 0, true}, {2, 40, 0, false}};
    // Groups still stand in cell order, so index 2 is piece 2's own record. Without it the only
    // record of piece 2 is the one led by the unmade decoy.
    saved.groups.erase(saved.groups.begin() + 2); // piece 2 goes with the unmade decoy
    saved.groups.push_back(led);
    ASSERT_TRUE(writeClassicSaveGame(play->getSaveFile(), play->saveGamePath, saved));
    leavePuzzle();

    prepare(4);
    play->options.decoys = true;
    cut();
    EXPECT_EQ(play->groupOfPiece(0)->getPieces().size(), 1u);
    // The record after the one with the unmade piece is still applied, so passing over a piece
    // does not end the restore.
    EXPECT_EQ(play->groupOfPiece(1)->getX(), 250);
    EXPECT_EQ(play->groupOfPiece(unmade), nullptr);
    // 77 + 40 = 117 is where piece 2 would lie if its group had been restored without its leader.
    EXPECT_NE(play->groupOfPiece(2)->getX(), 77 + 40) << "its record was passed over";
}

// The express restore: turns and places, the placed pieces dropped again in their order, the
// row, the hints left, then the layout.
TEST_F(PieceGeneratorTest, AnExpressSaveGameBringsBackThePlacedPiecesAndTheRow) {
    context->playMode = GameContext::kExpressPlay;
    prepare(4);
    SavedExpressGame saved;
    // Copied after prepare(), so the save matches the puzzle to be cut; the seed and the rotation
    // are then changed to values that must come from the file.
    saved.options = play->options;
    saved.options.seed = 4242;
    saved.options.rotation = true;
    saved.hintsLeft = 1;
    saved.elapsedMs = 9000;
    for (int id = 0; id < 30; ++id) {
        // Each piece gets a turn and a place of its own: piece 27 is turned 27 % 4 = 3 and lies at
        // x = 270.
        saved.groups.push_back({id % 4, 10 * id, 20, false, {id, 0, 0, false}});
    }
    saved.placedPieces = {8, 9, 15};
    saved.rowPieces = {3, 14};
    ASSERT_TRUE(writeExpressSaveGame(play->getSaveFile(), play->saveGamePath, saved));
    cut(false);
    EXPECT_EQ(play->options.seed, 4242);
    EXPECT_EQ(play->savedElapsedMs, 9000);
    // Each placed piece is dropped before the next one is placed, and the row follows in its saved
    // order. There is no "start piece", as the saved placed pieces take its part.
    EXPECT_EQ(play->hooks,
              (std::vector<std::string>{"hints left 1", "placed 8", "drop 8", "placed 9", "drop 9",
                                        "placed 15", "drop 15", "row 3", "row 14", "board frame",
                                        "row capacity", "lay out row", "hints"}));
    // Samples that are neither placed nor in the row, so their saved turn and place must come back
    // unchanged.
    for (int id : {0, 5, 27}) {
        EXPECT_EQ(play->groupOfPiece(id)->getRotation(), id % 4);
        EXPECT_EQ(play->groupOfPiece(id)->getX(), 10 * id);
        EXPECT_EQ(play->groupOfPiece(id)->getY(), 20);
    }
}

} // namespace
