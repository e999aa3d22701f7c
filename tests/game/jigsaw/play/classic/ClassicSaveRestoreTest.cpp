#include "framework/widgets/controls/Switch.h"
#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/widgets/ToolbarClock.h"
#include "tests/game/jigsaw/play/classic/ClassicScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using classictest::Point;

// Every piece of the table in one line each, sorted: its group (by its first piece), the
// group's turn and where it lies (the table or a drawer, and its place there), and the piece's
// place in the group and on the screen.
std::vector<std::string> tableOf(ClassicPuzzleScreen& screen) {
    std::vector<std::string> lines;
    for (const Holder<PieceGroup>& group : screen.getGroups()) {
        std::string where = "table";
        for (auto drawer : {ClassicPuzzleScreen::kLeftDrawer, ClassicPuzzleScreen::kRightDrawer,
                            ClassicPuzzleScreen::kToolsDrawer}) {
            if (group->getParent() == screen.getDrawer(drawer)) {
                where = "drawer " + std::to_string(drawer);
            }
        }
        for (const Holder<Piece>& piece : group->getPieces()) {
            std::ostringstream line;
            line << "piece " << piece->getId() << (piece->isDecoy() ? " decoy" : "") << " in group "
                 << group->getFirstPiece()->getId() << " turned " << group->getRotation() << " on "
                 << where << (group->isInTray() ? "*" : "") << " at " << group->getX() << ","
                 << group->getY() << " piece at " << piece->getX() << "," << piece->getY()
                 << " screen " << piece->getAbsoluteX() << "," << piece->getAbsoluteY()
                 << (group->isPlaced() ? " placed" : "");
            lines.push_back(line.str());
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A classic puzzle of 6 x 5 pieces with rotation and decoys, cut by the loading dialog from
// a picture whose every pixel tells where it came from.
class ClassicSaveRestoreTest : public classictest::ClassicScreenFixture {
protected:
    void SetUp() override {
        ClassicScreenFixture::SetUp();
        Holder<MemoryBuffer32> picture(createBuffer32(240, 150));
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 240; ++x) {
                picture->pixel(x, y) = 0xFF000000u | piecetest::patternAt(x, y);
            }
        }
        resources.add("PUZZLE_PATTERN", PuzzleScreen::kManualSection, picture.get(), false);
        puzzle = playtest::makePuzzle(7, 1, "PUZZLE_PATTERN", kDataFile);
    }

    // The puzzle dialogs' start of the puzzle on `screen`, and its cut until the screen is
    // asked for.
    void cutOn(ClassicPuzzleScreen& screen) {
        play = &screen;
        play->options.rotation = true;
        play->options.decoys = true;
        prepare();
        auto* generator =
            asPieceGenerator(modeScreen->getOrCreateComponent(PieceGenerator::kDefinition, true));
        ASSERT_NE(generator, nullptr);
        modeScreen->addComponent(generator);
        generator->setScreen(play);
        generator->initClassic();
        ASSERT_GT(framesUntil([&] { return manager->getCurrentScene() == play; }, 400), 0);
        frames(1);
        GameNode* start = component(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton);
        ASSERT_NE(start, nullptr);
        clickAt(centreOf(start));
        frames(90);
    }

    // Turns the group of piece `id` upright with the right button.
    void turnUpright(int id) {
        for (int turn = 0; turn < 4 && play->groupOfPiece(id)->getRotation() != 0; ++turn) {
            const Point at = cellCentre(id);
            messages->broadcast(platform::WM_RBUTTONDOWN, 2, scenetest::pointAt(at.x, at.y));
            frames(12);
        }
        ASSERT_EQ(play->groupOfPiece(id)->getRotation(), 0);
    }

    // Carries the group of piece `id` so that the piece's cell middle comes to `to`.
    void carry(int id, Point to) {
        const Point from = cellCentre(id);
        clickAt(from);
        ASSERT_NE(play->getHeldGroup(), nullptr) << id;
        moveTo(to);
        clickAt(to);
        frames(20);
    }
};

TEST_F(ClassicSaveRestoreTest, APuzzleSavedMidGameComesBackIdenticalOnAFreshScreen) {
    cutOn(*play);
    ASSERT_TRUE(play->isInPlay());
    // Spread out first, so that nothing lies under the pieces carried about.
    int slot = 0;
    for (const Holder<PieceGroup>& group : play->getGroups()) {
        group->setX(10 + slot % 10 * 75);
        group->setY(40 + slot / 10 * 70);
        ++slot;
    }
    // Pieces 0, 1 and 6 joined upright; piece 14 turned once more than it was cut.
    for (int id : {0, 1, 6}) {
        turnUpright(id);
    }
    placeCell(0, 300, 480);
    carry(1, {300 + 40 + 20 + 3, 480 + 15 - 2});
    carry(6, {300 + 20 + 2, 480 + 30 + 15 + 4});
    ASSERT_EQ(play->groupOfPiece(0)->getMemberCount(), 3) << "joined";
    const Point fourteen = cellCentre(14);
    messages->broadcast(platform::WM_RBUTTONDOWN, 2, scenetest::pointAt(fourteen.x, fourteen.y));
    frames(12);
    // A piece in each of the bottom drawers, and borders only.
    carry(5, {770, 580});
    carry(11, {30, 580});
    ASSERT_TRUE(play->groupOfPiece(5)->isInTray());
    ASSERT_TRUE(play->groupOfPiece(11)->isInTray());
    play->toggleBordersOnly();
    frames(30);
    play->getToolbarClock()->setTime(754000);

    const std::vector<std::string> before = tableOf(*play);
    const int seed = play->options.seed;
    ASSERT_TRUE(play->writeSaveGameIfInPlay());

    // The game ends: the screen is left and forgotten; a new one takes the puzzle up.
    manager->setNextScene(modeScreen);
    frames(2);
    ASSERT_TRUE(play->getGroups().empty());
    auto* fresh = new ClassicPuzzleScreen();
    manager->registerScene("PCLASSIC_SCREEN_AGAIN", fresh);
    puzzle = playtest::makePuzzle(7, 1, "PUZZLE_PATTERN", kDataFile);
    cutOn(*fresh);

    EXPECT_EQ(fresh->options.seed, seed);
    EXPECT_TRUE(fresh->options.rotation);
    EXPECT_TRUE(fresh->options.decoys);
    EXPECT_FALSE(fresh->isShowingAllPieces());
    auto* edges = static_cast<Switch*>(menuButton(ClassicPuzzleScreen::kShowEdgesButton));
    ASSERT_NE(edges, nullptr);
    EXPECT_TRUE(edges->isChecked());
    EXPECT_GE(fresh->getToolbarClock()->getElapsedMs(), 754000);
    const std::vector<std::string> after = tableOf(*fresh);
    EXPECT_EQ(after, before);
    EXPECT_GT(before.size(), 30u) << "decoys were cut";
}

} // namespace
