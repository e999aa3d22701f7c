#include "game/jigsaw/play/classic/GroupJoining.h"

#include "framework/scenes/SceneHandlers.h"
#include "game/jigsaw/pieces/PieceRules.h"
#include "tests/framework/widgets/WidgetSounds.h"
#include "tests/game/jigsaw/pieces/PieceTestSupport.h"
#include "tests/game/jigsaw/support/ScreenPoint.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pieces of a 3 x 2 puzzle: 60 x 50 images holding 40 x 30 cells at (10, 10), so a margin
// of 6 and a snap from 18 pixels.
constexpr int kColumns = 3;
constexpr int kRows = 2;
constexpr int kCellW = 40;
constexpr int kCellH = 30;
constexpr int kTolerance = 18;

using jigsawtest::Point;

// A table at (20, 50) on the screen with one group per piece, held by a list as the play
// screen holds them, and the join sounds on a recording device.
class GroupJoiningTest : public testing::Test {
protected:
    void SetUp() override {
        table->setX(20);
        table->setY(50);
        for (int id = 0; id < kColumns * kRows; ++id) {
            Holder<Piece> piece =
                piecetest::makePiece(id, 60, 50, {10, 10, kCellW, kCellH}, {5, 5, 50, 40});
            piece->setNeighbours(
                neighboursOf(id, id % kColumns, id / kColumns, kColumns, kRows, false));
            auto* group = new PieceGroup(0, 0, piece.get());
            table->addChild(group);
            groups.emplace_back(group);
            byPiece.push_back(group);
        }
        sounds.add(resources, kFitSound, kJoinSoundSection);
        sounds.add(resources, kWrongSound, kJoinSoundSection);
    }
    void TearDown() override {
        groups.clear();
        table->releaseChildren();
        ResourceManager::get()->removeSection(kJoinSoundSection, true);
    }

    static Piece& pieceOf(PieceGroup& group, int id) {
        for (const Holder<Piece>& piece : group.getPieces()) {
            if (piece->getId() == id) {
                return *piece;
            }
        }
        ADD_FAILURE() << "no piece " << id;
        return *group.getFirstPiece();
    }

    // Where piece `id`'s cell shows on the screen, as turned now.
    Point cellOf(int id) {
        for (const Holder<PieceGroup>& group : groups) {
            for (const Holder<Piece>& piece : group->getPieces()) {
                if (piece->getId() == id) {
                    const Rect cell = piece->rotatedCellRect();
                    return {piece->getAbsoluteX() + cell.x, piece->getAbsoluteY() + cell.y};
                }
            }
        }
        ADD_FAILURE() << "no piece " << id;
        return {};
    }

    // Moves the group holding piece `id` so that the piece's cell shows at (x, y).
    void placeCell(PieceGroup& group, int id, int x, int y) {
        Piece& piece = pieceOf(group, id);
        const Rect cell = piece.rotatedCellRect();
        group.setX(group.getX() + x - (piece.getAbsoluteX() + cell.x));
        group.setY(group.getY() + y - (piece.getAbsoluteY() + cell.y));
    }

    // The pieces `ids` laid out as in the picture and joined into the group of the first.
    PieceGroup& joined(const std::vector<int>& ids) {
        for (int id : ids) {
            placeCell(*byPiece[id], id, 500 + id % kColumns * kCellW, 400 + id / kColumns * kCellH);
        }
        PieceGroup& group = *byPiece[ids[0]];
        for (std::size_t other = 1; other < ids.size(); ++other) {
            group.merge(byPiece[ids[other]]);
            groups.erase(std::find(groups.begin(), groups.end(), byPiece[ids[other]]));
        }
        cleanUpNodeTree(table.get());
        return group;
    }

    bool listed(const PieceGroup* group) const {
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    }

    widgettest::WidgetSounds sounds;
    widgettest::ResourceScope resources;
    Holder<GameNode> table{new GameNode()};
    std::vector<Holder<PieceGroup>> groups;
    // Each piece's own group as cut, whether or not it is still listed.
    std::vector<PieceGroup*> byPiece;
};

TEST_F(GroupJoiningTest, AJoinBringsTheNextNeighbourWithinReachAndEachJoinSounds) {
    // Piece 0 lies in line with where piece 1 belongs; piece 2 lies 10 pixels higher. Piece 1
    // is dropped 15 low: 25 off piece 2, too far, but within reach of piece 0, whose join
    // lifts it to 10 off piece 2.
    placeCell(*byPiece[0], 0, 100, 200);
    placeCell(*byPiece[2], 2, 100 + 2 * kCellW, 190);
    placeCell(*byPiece[1], 1, 100 + kCellW + 4, 215);
    placeCell(*byPiece[5], 5, 400, 400);

    const JoinOutcome outcome = joinDroppedGroup(*byPiece[1], groups);

    EXPECT_EQ(outcome.joins, 2);
    EXPECT_EQ(outcome.group, byPiece[1]) << "as large as each group it met, it survives";
    EXPECT_EQ(outcome.group->getMemberCount(), 3);
    EXPECT_EQ(groups.size(), 4u) << "two of six absorbed";
    EXPECT_TRUE(byPiece[0]->isRemoved());
    EXPECT_TRUE(byPiece[2]->isRemoved());
    // The second join snapped the whole group flush to piece 2.
    EXPECT_EQ(cellOf(2), (Point{100 + 2 * kCellW, 190}));
    EXPECT_EQ(cellOf(1), (Point{100 + kCellW, 190}));
    EXPECT_EQ(cellOf(0), (Point{100, 190}));
    EXPECT_EQ(sounds.played(), (std::vector<std::string>{kFitSound, kFitSound}));

    // The joined group flashes: piece 2, joined last, dims once; every piece ends as it was.
    stepNodeTree(table.get(), kFlashDimMs);
    stepNodeTree(table.get(), 1);
    EXPECT_EQ(pieceOf(*outcome.group, 2).getAlpha(), kFlashAlpha);
    for (int frame = 0; frame < 40; ++frame) {
        stepNodeTree(table.get(), 16);
    }
    for (const Holder<Piece>& piece : outcome.group->getPieces()) {
        EXPECT_EQ(piece->getAlpha(), 255) << piece->getId();
        EXPECT_FALSE(piece->hasActions()) << piece->getId();
    }
}

TEST_F(GroupJoiningTest, ADropThatJoinsNothingSoundsWrongOnce) {
    placeCell(*byPiece[0], 0, 100, 200);
    // Piece 4 belongs below piece 1, not beside piece 0.
    placeCell(*byPiece[4], 4, 100 + kCellW, 200);

    const JoinOutcome outcome = joinDroppedGroup(*byPiece[4], groups);

    EXPECT_EQ(outcome.joins, 0);
    EXPECT_EQ(outcome.group, byPiece[4]);
    EXPECT_EQ(groups.size(), 6u);
    EXPECT_EQ(sounds.played(), (std::vector<std::string>{kWrongSound}));
}

struct SizeCase {
    std::string what;
    std::vector<int> lying; // its first piece lies beside the first of the dropped group
    std::vector<int> dropped;
    bool droppedSurvives;
};

class JoinSurvivor : public GroupJoiningTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(JoinSurvivor, TheSmallerGroupIsAbsorbedAndATieKeepsTheDroppedGroup) {
    const SizeCase& c = GetParam();
    // Whole rows are joined as cut; the dropped group's first piece goes right below the
    // lying group's first piece, 5 pixels off.
    PieceGroup& lying = joined(c.lying);
    PieceGroup& dropped = joined(c.dropped);
    placeCell(lying, c.lying[0], 100, 100);
    placeCell(dropped, c.dropped[0], 105, 100 + kCellH + 3);

    const JoinOutcome outcome = joinDroppedGroup(dropped, groups);

    ASSERT_EQ(outcome.joins, 1);
    PieceGroup* survivor = c.droppedSurvives ? &dropped : &lying;
    PieceGroup* absorbed = c.droppedSurvives ? &lying : &dropped;
    EXPECT_EQ(outcome.group, survivor);
    EXPECT_TRUE(listed(survivor));
    EXPECT_FALSE(listed(absorbed));
    EXPECT_TRUE(absorbed->isRemoved());
    EXPECT_EQ(survivor->getMemberCount(), static_cast<int>(c.lying.size() + c.dropped.size()));
    // The lying group stayed; the dropped one came to it.
    EXPECT_EQ(cellOf(c.lying[0]), (Point{100, 100}));
    EXPECT_EQ(cellOf(c.dropped[0]), (Point{100, 100 + kCellH}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, JoinSurvivor,
    testing::Values(SizeCase{"a single piece dropped on a row", {0, 1}, {3}, false},
                    SizeCase{"two single pieces", {0}, {3}, true},
                    SizeCase{"a row dropped on a single piece", {0}, {3, 4}, true},
                    SizeCase{"two rows alike", {0, 1, 2}, {3, 4, 5}, true}),
    NamedBy<&SizeCase::what>());

TEST_F(GroupJoiningTest, OnlyAGroupLyingShownInTheSamePlaceJoins) {
    struct Case {
        std::string what;
        void (*change)(PieceGroup& lying, GameNode& elsewhere);
    };
    const Case cases[] = {
        {"hidden", [](PieceGroup& lying, GameNode&) { lying.setVisible(false); }},
        {"in a drawer while the dropped one is not",
         [](PieceGroup& lying, GameNode&) { lying.setInTray(true); }},
        {"under another parent at the same place on the screen",
         [](PieceGroup& lying, GameNode& elsewhere) { elsewhere.addChild(&lying); }},
    };
    Holder<GameNode> elsewhere(new GameNode());
    table->addChild(elsewhere.get());
    for (const Case& c : cases) {
        placeCell(*byPiece[0], 0, 100, 200);
        placeCell(*byPiece[1], 1, 100 + kCellW, 205);
        c.change(*byPiece[0], *elsewhere);
        EXPECT_EQ(joinDroppedGroup(*byPiece[1], groups).joins, 0) << c.what;
        byPiece[0]->setVisible(true);
        byPiece[0]->setInTray(false);
        table->addChild(byPiece[0]);
    }
    EXPECT_EQ(joinDroppedGroup(*byPiece[1], groups).joins, 1) << "and back as it was, it joins";
}

TEST_F(GroupJoiningTest, TurnedNeighboursJoinWhereTheTurnPutsThem) {
    // Turned a quarter clockwise, piece 1's left side faces up: piece 0 belongs above it.
    for (int id : {0, 1}) {
        byPiece[id]->rotate(0, 0, false, false);
    }
    placeCell(*byPiece[1], 1, 200, 200);
    placeCell(*byPiece[0], 0, 200 + 7, 200 - kCellW - 9);
    EXPECT_EQ(joinDroppedGroup(*byPiece[0], groups).joins, 1);
    EXPECT_EQ(cellOf(0), (Point{200, 200 - kCellW}));

    // Beside each other, as they lay unturned, they do not.
    placeCell(*byPiece[3], 3, 300, 300);
    placeCell(*byPiece[4], 4, 300 + kCellH, 300);
    byPiece[3]->rotate(0, 0, false, false);
    byPiece[4]->rotate(0, 0, false, false);
    placeCell(*byPiece[3], 3, 300, 300);
    placeCell(*byPiece[4], 4, 300 + kCellH, 300);
    EXPECT_EQ(joinDroppedGroup(*byPiece[4], groups).joins, 0);
    EXPECT_LT(kTolerance, kCellW);
}

} // namespace
