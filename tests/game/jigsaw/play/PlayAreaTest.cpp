#include "game/jigsaw/play/PlayArea.h"

#include "game/jigsaw/play/DrawingOrder.h"
#include "tests/game/jigsaw/pieces/PieceTestSupport.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An 800 x 600 screen under a 50-pixel menu bar; the groups' parent lies at (30, 50).
constexpr PlayArea kArea{800, 600, 50};
constexpr int kParentX = 30;
constexpr int kParentY = 50;

struct SideCase {
    const char* what;
    GroupPlace group;
    bool movesX;
    bool movesY;
    // Where the group's absolute left (or right) and top (or bottom) edge may land.
    int lowX, highX, lowY, highY;
};

class KeepInside : public testing::TestWithParam<SideCase> {};

// Each case is tried over many seeds: the slide lands anywhere in its 50-pixel band, never
// outside it.
TEST_P(KeepInside, AGroupBeyondASideSlidesBackWithinFiftyPixels) {
    const SideCase& c = GetParam();
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        platform::RandomGenerator random(seed);
        const PlayAreaMove move = keepInside(c.group, kArea, random);
        ASSERT_EQ(move.moveX, c.movesX) << seed;
        ASSERT_EQ(move.moveY, c.movesY) << seed;
        if (move.moveX) {
            const int left = move.x + kParentX;
            const int edge = c.lowX >= kArea.width - 50 ? left + c.group.width : left;
            EXPECT_GE(edge, c.lowX) << seed;
            EXPECT_LE(edge, c.highX) << seed;
        }
        if (move.moveY) {
            const int top = move.y + kParentY;
            const int edge = c.lowY >= kArea.height - 50 ? top + c.group.height : top;
            EXPECT_GE(edge, c.lowY) << seed;
            EXPECT_LE(edge, c.highY) << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KeepInside,
    testing::Values(SideCase{"middle ten pixels left of the screen",
                             {-50, 300, 80, 60, kParentX, kParentY},
                             true,
                             false,
                             0,
                             49,
                             0,
                             0},
                    SideCase{"middle right of the screen",
                             {770, 300, 80, 60, kParentX, kParentY},
                             true,
                             false,
                             751,
                             800,
                             0,
                             0},
                    SideCase{"middle above the menu bar",
                             {300, 10, 80, 60, kParentX, kParentY},
                             false,
                             true,
                             0,
                             0,
                             50,
                             99},
                    SideCase{"middle below the screen",
                             {300, 580, 80, 60, kParentX, kParentY},
                             false,
                             true,
                             0,
                             0,
                             551,
                             600},
                    SideCase{"beyond a corner both ways",
                             {-60, 590, 80, 60, kParentX, kParentY},
                             true,
                             true,
                             0,
                             49,
                             551,
                             600},
                    // The middle is taken in floating point: a 81-pixel group whose left edge is 40
                    // pixels out has its middle half a pixel in, and stays.
                    SideCase{"odd width with its middle just inside",
                             {-40, 300, 81, 60, kParentX, kParentY},
                             false,
                             false,
                             0,
                             0,
                             0,
                             0},
                    SideCase{"middle exactly on the left edge",
                             {-40, 300, 80, 60, kParentX, kParentY},
                             false,
                             false,
                             0,
                             0,
                             0,
                             0},
                    SideCase{"middle exactly on the menu bar",
                             {300, 20, 80, 60, kParentX, kParentY},
                             false,
                             false,
                             0,
                             0,
                             0,
                             0}),
    NamedBy<&SideCase::what>());

TEST(KeepInsideDraws, OnlyAMoveDrawsAndTheHorizontalOneDrawsFirst) {
    platform::RandomGenerator random(7);
    keepInside({300, 300, 80, 60, 0, 0}, kArea, random);
    platform::RandomGenerator untouched(7);
    EXPECT_EQ(random.rand(), untouched.rand()) << "a group inside drew nothing";

    platform::RandomGenerator both(11);
    const PlayAreaMove move = keepInside({-60, 10, 80, 60, 0, 0}, kArea, both);
    platform::RandomGenerator expected(11);
    const int first = expected.rand() % 50;
    const int second = expected.rand() % 50;
    EXPECT_EQ(move, (PlayAreaMove{true, first, true, second + kArea.topLimit}));
}

TEST(RandomBelow, AnAreaNoLargerThanWhatIsScatteredGivesTheAreasStart) {
    for (int range : {0, -1, -500, 1}) {
        platform::RandomGenerator random(3);
        for (int draw = 0; draw < 20; ++draw) {
            EXPECT_EQ(randomBelow(random, range), 0) << range;
        }
    }
    platform::RandomGenerator random(3);
    platform::RandomGenerator expected(3);
    EXPECT_EQ(randomBelow(random, 700), expected.rand() % 700);
}

TEST(ScatterPoint, AScatteredGroupLiesWhollyOnTheTableAndALargeOneAtItsStart) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        platform::RandomGenerator random(seed);
        const ScatterPoint point = scatterPoint(kArea, 120, 90, random);
        EXPECT_GE(point.x, 0);
        EXPECT_LT(point.x + 120, kArea.width);
        EXPECT_GE(point.y, 0);
        EXPECT_LT(point.y + 90, kArea.height - kArea.topLimit);
    }
    // As wide as the screen, and taller than the table: no division by nothing, no draw below 0.
    platform::RandomGenerator random(5);
    const ScatterPoint large = scatterPoint(kArea, 800, 700, random);
    EXPECT_EQ(large.x, 0);
    EXPECT_EQ(large.y, 0);
}

// Groups of 1, 3 and 2 pieces in a parent, and a stranger in another parent; the list order is
// the order of creation.
class DrawingOrderTest : public testing::Test {
protected:
    Holder<PieceGroup> makeGroup(int pieces, int firstId) {
        Holder<Piece> first = piecetest::makePiece(firstId, 10, 10, {0, 0, 10, 10}, {0, 0, 10, 10});
        Holder<PieceGroup> group(new PieceGroup(0, 0, first.get()));
        for (int i = 1; i < pieces; ++i) {
            Holder<Piece> piece =
                piecetest::makePiece(firstId + i, 10, 10, {0, 0, 10, 10}, {0, 0, 10, 10});
            Holder<PieceGroup> other(new PieceGroup(10 * i, 0, piece.get()));
            table->addChild(other.get());
            table->addChild(group.get());
            group->merge(other.get());
            other->unlink();
        }
        return group;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (GameNode* child = table->getFirstChild(); child; child = child->getNextSibling()) {
            names.push_back(child->getName());
        }
        return names;
    }
    void add(const Holder<PieceGroup>& group, const char* name) {
        group->setName(name);
        table->addChild(group.get());
        groups.push_back(group);
    }

    Holder<GameNode> table{new GameNode()};
    std::vector<Holder<PieceGroup>> groups;
};

TEST_F(DrawingOrderTest, ADroppedGroupGoesUnderEveryGroupSmallerThanItAndOverTheRest) {
    Holder<PieceGroup> single = makeGroup(1, 0);
    Holder<PieceGroup> triple = makeGroup(3, 10);
    Holder<PieceGroup> pair = makeGroup(2, 20);
    Holder<PieceGroup> otherSingle = makeGroup(1, 30);
    add(single, "single");
    add(triple, "triple");
    add(pair, "pair");
    add(otherSingle, "other single");
    Holder<GameNode> elsewhere(new GameNode());
    Holder<PieceGroup> stranger = makeGroup(5, 40);
    stranger->setName("stranger");
    elsewhere->addChild(stranger.get());
    groups.push_back(stranger);

    // The pair goes over the triple and under the single after it; the single that lay
    // under the triple is not the one dropped and stays there.
    reorderDroppedGroup(*pair, groups);
    EXPECT_EQ(order(), (std::vector<std::string>{"single", "triple", "pair", "other single"}));

    // A single dropped on top goes above the other single, as large as itself.
    reorderDroppedGroup(*single, groups);
    EXPECT_EQ(order(), (std::vector<std::string>{"triple", "pair", "other single", "single"}));

    // The largest group goes to the bottom.
    table->addChild(triple.get());
    reorderDroppedGroup(*triple, groups);
    EXPECT_EQ(order(), (std::vector<std::string>{"triple", "pair", "other single", "single"}));
    EXPECT_EQ(stranger->getParent(), elsewhere.get());
    table->releaseChildren();
    elsewhere->releaseChildren();
}

// The list holds the groups in the order they were made, which need not be the drawing order:
// a larger group the dropped one has already passed is not passed again.
TEST_F(DrawingOrderTest, ALargerGroupAlreadyBelowIsNotPassedAgain) {
    Holder<PieceGroup> first = makeGroup(3, 0);
    Holder<PieceGroup> second = makeGroup(3, 10);
    Holder<PieceGroup> single = makeGroup(1, 20);
    add(first, "first made");
    add(second, "second made");
    add(single, "single");
    table->addChild(first.get()); // drawn: second made, first made, single

    reorderDroppedGroup(*single, groups);
    EXPECT_EQ(order(), (std::vector<std::string>{"second made", "first made", "single"}));
    table->releaseChildren();
}

} // namespace
