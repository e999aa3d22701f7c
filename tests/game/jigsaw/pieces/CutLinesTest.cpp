#include "game/jigsaw/pieces/CutLines.h"

#include "framework/core/objects/Rounding.h"
#include "platform/system/Log.h"
#include "tests/game/jigsaw/pieces/CutTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cuttest::hashLines;
using cuttest::puzzleOptions;

// The shipped pictures' size.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 400;

struct Built {
    CutLines lines;
    PuzzleOptions options;
};

void build(Built& built, int width, int height, platform::RandomGenerator& random) {
    ASSERT_TRUE(built.lines.build(width, height, built.options, random));
}

// The 600 x 450 picture at 30 pieces: cells of 100 x 90, six samples a segment.
TEST(CutLines, KnobLinesAndOutlinesHaveTheirPointCounts) {
    Built built{{}, puzzleOptions(4, kShapeKnob, 7)};
    platform::RandomGenerator random;
    build(built, 600, 450, random);
    const CutLines& lines = built.lines;
    ASSERT_EQ(lines.horizontalLines().size(), 6u);
    ASSERT_EQ(lines.verticalLines().size(), 7u);
    // 31 points a line before smoothing, every segment then six samples.
    EXPECT_EQ(lines.horizontalLines()[0]->count(), 30 * 6 + 1);
    EXPECT_EQ(lines.verticalLines()[0]->count(), 25 * 6 + 1);
    for (int index : {0, 14, 29}) {
        Holder<Polygon> outline = lines.buildPieceOutline(index);
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->count(), 121) << index; // 4 edges of 30 samples and the closing point
        EXPECT_TRUE(outline->isClosed());
        const PointF& corner = outline->point(0);
        EXPECT_EQ(corner.x, static_cast<float>(5 * (index % 6)) * 20.0f) << index;
        EXPECT_EQ(corner.y, static_cast<float>(index / 6) * 90.0f) << index;
    }
    EXPECT_FALSE(lines.buildPieceOutline(30));
    EXPECT_FALSE(lines.buildPieceOutline(-1));
}

// At 108 pieces on 600 x 450 the jitter is 3: a zig-zag magnitude below 2 is drawn again, so
// every tip lies exactly 10 pixels off its line.
TEST(CutLines, ZigZagTipsOfSmallCellsAreTenPixelsOff) {
    Built built{{}, puzzleOptions(1, kShapeZigZag, 99)};
    platform::RandomGenerator random;
    build(built, 600, 450, random);
    const auto& horizontal = built.lines.horizontalLines();
    const auto& vertical = built.lines.verticalLines();
    int up = 0;
    int down = 0;
    for (int r = 1; r < 9; ++r) {
        ASSERT_EQ(horizontal[r]->count(), 25);
        for (int j = 0; j < 25; ++j) {
            const float offset = horizontal[r]->point(j).y - static_cast<float>(r) * 50.0f;
            EXPECT_EQ(horizontal[r]->point(j).x, 25.0f * static_cast<float>(j));
            if (j % 2 == 0) {
                EXPECT_EQ(offset, 0.0f) << r << ", " << j;
            } else {
                EXPECT_EQ(std::fabs(offset), 10.0f) << r << ", " << j;
                (offset > 0 ? up : down) += 1;
            }
        }
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    for (int c = 1; c < 12; ++c) {
        for (int j = 1; j < 18; j += 2) {
            EXPECT_EQ(std::fabs(vertical[c]->point(j).x - static_cast<float>(c) * 50.0f), 10.0f);
        }
    }
    Holder<Polygon> outline = built.lines.buildPieceOutline(13);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->count(), 9);
    EXPECT_EQ(outline->point(0), horizontal[1]->point(2));
    EXPECT_EQ(outline->point(2), vertical[2]->point(2));
    EXPECT_EQ(outline->point(4), horizontal[2]->point(4));
    EXPECT_EQ(outline->point(6), vertical[1]->point(4));
}

// The cut draws only from the generator it is given, reseeded with the puzzle's seed: what
// was drawn before, from it or from the program-wide generator, changes nothing.
TEST(CutLines, TheSameSeedGivesTheSameLinesWhateverWasDrawnBefore) {
    for (int shape : {kShapeKnob, kShapeZigZag}) {
        Built first{{}, puzzleOptions(2, shape, 1234)};
        platform::RandomGenerator fresh;
        build(first, kPictureWidth, kPictureHeight, fresh);

        Built again{{}, puzzleOptions(2, shape, 1234)};
        platform::RandomGenerator used(77);
        for (int i = 0; i < 1000; ++i) {
            used.rand();
        }
        build(again, kPictureWidth, kPictureHeight, used);
        EXPECT_EQ(hashLines(first.lines), hashLines(again.lines)) << shape;

        platform::srand(5);
        Built shared{{}, puzzleOptions(2, shape, 1234)};
        platform::RandomGenerator other;
        platform::rand();
        build(shared, kPictureWidth, kPictureHeight, other);
        platform::rand();
        EXPECT_EQ(hashLines(first.lines), hashLines(shared.lines)) << shape;

        Built otherSeed{{}, puzzleOptions(2, shape, 1235)};
        build(otherSeed, kPictureWidth, kPictureHeight, fresh);
        EXPECT_NE(hashLines(first.lines), hashLines(otherSeed.lines)) << shape;
    }
}

// Every knob line point costs three draws, on the outer lines and along the extra border's L
// too, where nothing moves. Cells this narrow (tabs of 10 against a neck limit of 12) never
// remake a knob, so the count is exact and the next draw is the one after them.
TEST(CutLines, EveryKnobPointCostsThreeDrawsMovedOrNot) {
    for (bool extraBorder : {false, true}) {
        Built built{{}, puzzleOptions(1, kShapeKnob, 4242)};
        built.options.pieceSize = 4; // the 12 x 9 grid with the widest neck limit
        built.options.extraBorder = extraBorder;
        built.options.extraBorderIndex = extraBorder ? 4 : 0;
        platform::RandomGenerator random;
        build(built, 600, 450, random);
        const int points = 10 * (5 * 12 + 1) + 13 * (5 * 9 + 1);
        platform::RandomGenerator replay(4242);
        for (int i = 0; i < 3 * points; ++i) {
            replay.rand();
        }
        EXPECT_EQ(random.rand(), replay.rand()) << extraBorder;
    }
}

TEST(CutLines, OuterLinesAreStraightAndCornersNeverMove) {
    for (int shape : {kShapeKnob, kShapeZigZag, kShapeStraight}) {
        Built built{{}, puzzleOptions(3, shape, 31337)};
        platform::RandomGenerator random;
        build(built, kPictureWidth, kPictureHeight, random);
        const CutLayout& layout = built.lines.layout();
        const auto& horizontal = built.lines.horizontalLines();
        const auto& vertical = built.lines.verticalLines();
        const float right = static_cast<float>(layout.columns) * layout.cellWidth;
        const float bottom = static_cast<float>(layout.rows) * layout.cellHeight;
        for (int j = 0; j < horizontal[0]->count(); ++j) {
            EXPECT_EQ(horizontal[0]->point(j).y, 0.0f) << shape << ": " << j;
            EXPECT_EQ(horizontal[layout.rows]->point(j).y, bottom) << shape << ": " << j;
        }
        for (int j = 0; j < vertical[0]->count(); ++j) {
            EXPECT_EQ(vertical[0]->point(j).x, 0.0f) << shape << ": " << j;
            EXPECT_EQ(vertical[layout.columns]->point(j).x, right) << shape << ": " << j;
        }
        // Grid corners sit where the unmoved layout puts them, on every line.
        const int edge = layout.samplesPerEdge();
        const float stepX = layout.isZigZag() ? layout.cellWidth * 0.5f : layout.tabWidth;
        const float stepY = layout.isZigZag() ? layout.cellHeight * 0.5f : layout.tabHeight;
        const int perEdge = layout.pointsPerEdge();
        for (int r = 0; r <= layout.rows; ++r) {
            for (int c = 0; c <= layout.columns; ++c) {
                const PointF onRow = horizontal[r]->point(edge * c);
                EXPECT_EQ(onRow.x, static_cast<float>(perEdge * c) * stepX);
                EXPECT_EQ(onRow.y, static_cast<float>(r) * layout.cellHeight);
                const PointF onColumn = vertical[c]->point(edge * r);
                EXPECT_EQ(onColumn.x, static_cast<float>(c) * layout.cellWidth);
                EXPECT_EQ(onColumn.y, static_cast<float>(perEdge * r) * stepY);
            }
        }
    }
}

// Cells beside each other cut along the same samples of the line between them.
TEST(CutLines, NeighbouringOutlinesShareTheirCommonEdge) {
    Built built{{}, puzzleOptions(2, kShapeKnob, 2024)};
    platform::RandomGenerator random;
    build(built, kPictureWidth, kPictureHeight, random);
    const int edge = built.lines.layout().samplesPerEdge();
    const int columns = built.lines.layout().columns;
    const int cell = columns + 3; // row 1, column 3
    Holder<Polygon> middle = built.lines.buildPieceOutline(cell);
    Holder<Polygon> above = built.lines.buildPieceOutline(cell - columns);
    Holder<Polygon> right = built.lines.buildPieceOutline(cell + 1);
    for (int i = 1; i < edge; ++i) {
        // This cell's top edge runs left to right, the upper cell's bottom edge right to left.
        EXPECT_EQ(middle->point(i), above->point(3 * edge - i)) << i;
        // This cell's right edge runs down, the right cell's left edge up.
        EXPECT_EQ(middle->point(edge + i), right->point(4 * edge - i)) << i;
    }
}

// No knob hangs on a neck narrower than 3 x pieceSize pixels while its head is wider: the
// fourth point is remade until one of the two holds. Unsmoothed point j of a line is its
// sample j x samplesPerSegment.
TEST(CutLines, KnobNecksAreNeverNarrowerThanTheirLimitUnderAWideHead) {
    int necksChecked = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        Built built{{}, puzzleOptions(4, kShapeKnob, seed)};
        platform::RandomGenerator random;
        build(built, 600, 450, random);
        const CutLayout& layout = built.lines.layout();
        const int s = layout.samplesPerSegment;
        const auto check = [&](const Polygon& line, bool horizontal, int edges) {
            const auto along = [&](int j) {
                const PointF& p = line.point(j * s);
                return roundToInt(horizontal ? p.x : p.y);
            };
            for (int e = 0; e < edges; ++e) {
                const int first = 5 * e + 1;
                const int neck = along(first + 3) - along(first);
                const int head = along(first + 2) - along(first + 1);
                EXPECT_FALSE(neck < layout.neckLimit() && head > layout.neckLimit())
                    << "seed " << seed << ", edge " << e << ": neck " << neck << ", head " << head;
                ++necksChecked;
            }
        };
        for (int r = 1; r < layout.rows; ++r) {
            check(*built.lines.horizontalLines()[r], true, layout.columns);
        }
        for (int c = 1; c < layout.columns; ++c) {
            check(*built.lines.verticalLines()[c], false, layout.rows);
        }
    }
    EXPECT_EQ(necksChecked, 40 * (4 * 6 + 5 * 5));
}

// The extra border at grid line e: horizontal line e from column e rightwards and vertical
// line e from row e downwards stay straight, an L around the bottom-right block.
TEST(CutLines, TheExtraBorderIsAStraightL) {
    for (int shape : {kShapeKnob, kShapeZigZag}) {
        Built built{{}, puzzleOptions(3, shape, 555)}; // 8 x 5
        built.options.extraBorder = true;
        built.options.extraBorderIndex = 3;
        platform::RandomGenerator random;
        build(built, kPictureWidth, kPictureHeight, random);
        const CutLayout& layout = built.lines.layout();
        const int edge = layout.samplesPerEdge();
        const Polygon& row = *built.lines.horizontalLines()[3];
        const Polygon& column = *built.lines.verticalLines()[3];
        const float y = 3.0f * layout.cellHeight;
        const float x = 3.0f * layout.cellWidth;
        int bent = 0;
        for (int j = 0; j < row.count(); ++j) {
            if (j >= 3 * edge) {
                EXPECT_EQ(row.point(j).y, y) << shape << ": " << j;
            } else if (row.point(j).y != y) {
                ++bent;
            }
        }
        for (int j = 0; j < column.count(); ++j) {
            if (j >= 3 * edge) {
                EXPECT_EQ(column.point(j).x, x) << shape << ": " << j;
            } else if (column.point(j).x != x) {
                ++bent;
            }
        }
        EXPECT_GT(bent, 0) << "the lines still carry tabs before the L";
    }
}

TEST(CutLines, AnExtraBorderIndexIsDrawnOnlyWhenNoneIsInRange) {
    // 10 x 6: the index lies in 1 .. 5.
    const struct {
        bool extraBorder;
        int index;
        std::uint32_t stateBefore;
        int expected;
    } cases[] = {
        {true, 0, 1, 41 % 6},   // the first draw from state 1 is 41
        {true, 0, 0, 38 % 6},   // and from state 0 it is 38
        {true, 0, 3, 7196 % 6}, // from state 3: 48 % 6 is 0, out of range, so 7196 is drawn
        {true, 3, 1, 3},        // restored from a save game: kept
        {true, 6, 1, 41 % 6},   // out of range: drawn again
        {true, -2, 0, 38 % 6},  {false, 0, 1, 0}, // no extra border: left alone
        {false, 4, 1, 4},
    };
    for (const auto& c : cases) {
        Built built{{}, puzzleOptions(2, kShapeKnob, 8)};
        built.options.extraBorder = c.extraBorder;
        built.options.extraBorderIndex = c.index;
        platform::RandomGenerator random(c.stateBefore);
        build(built, kPictureWidth, kPictureHeight, random);
        EXPECT_EQ(built.options.extraBorderIndex, c.expected) << c.index << ", " << c.stateBefore;
    }
}

TEST(CutLines, DecoysAreDrawnForInnerCellsOnly) {
    Built built{{}, puzzleOptions(2, kShapeKnob, 8)}; // 10 x 6
    platform::RandomGenerator random;
    build(built, kPictureWidth, kPictureHeight, random);
    random.srand(8);
    platform::RandomGenerator expected(8);
    int decoys = 0;
    for (int index = 0; index < 60; ++index) {
        const bool lastColumnOrRow = index % 10 == 9 || index / 10 == 5;
        // The collection screen's flash timer draws from the program-wide generator
        // between frames of the decoy pass; the cut's own draws must not notice.
        platform::rand();
        const bool decoy = built.lines.drawDecoy(index, random);
        if (lastColumnOrRow) {
            EXPECT_FALSE(decoy) << index;
        } else {
            EXPECT_EQ(decoy, expected.rand() % 10 < 7) << index;
            decoys += decoy ? 1 : 0;
        }
    }
    // The last cells cost no draw: both generators are still in step.
    EXPECT_EQ(random.rand(), expected.rand());
    EXPECT_GT(decoys, 0);
    EXPECT_LT(decoys, 45);
}

TEST(CutLines, RefusesAPictureItCannotCut) {
    std::vector<std::string> lines;
    platform::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    Built built{{}, puzzleOptions(1, kShapeKnob, 1)};
    platform::RandomGenerator random;
    ASSERT_TRUE(built.lines.build(kPictureWidth, kPictureHeight, built.options, random));
    EXPECT_FALSE(built.lines.build(40, 30, built.options, random));
    platform::setLogSink({});
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(built.lines.isReady());
    EXPECT_TRUE(built.lines.horizontalLines().empty());
    EXPECT_FALSE(built.lines.buildPieceOutline(0));
    EXPECT_FALSE(built.lines.drawDecoy(0, random));
}

// The lines of one seed for each shape and grid, pinned: the seed of a saved puzzle must cut
// the same lines in every later version of the game.
TEST(CutLines, TheLinesOfOneSeedStayTheSame) {
    const struct {
        int pieceSize;
        int shape;
        std::uint64_t hash;
    } cases[] = {
        {1, kShapeKnob, 0xe9c7fe35824695ffull},   {2, kShapeKnob, 0x24f39e9021efa451ull},
        {3, kShapeKnob, 0x02a1b8b33a16011eull},   {4, kShapeKnob, 0xab514d271f3c0b56ull},
        {1, kShapeZigZag, 0x09423af812bb9964ull}, {2, kShapeZigZag, 0xef14466259aedd06ull},
        {3, kShapeZigZag, 0x6f14fab0b1850268ull}, {4, kShapeZigZag, 0x205bae773258e8b2ull},
    };
    for (const auto& c : cases) {
        Built built{{}, puzzleOptions(c.pieceSize, c.shape, 1700000000)};
        platform::RandomGenerator random;
        build(built, kPictureWidth, kPictureHeight, random);
        EXPECT_EQ(hashLines(built.lines), c.hash) << "size " << c.pieceSize << ", shape " << c.shape
                                                  << std::hex << ": 0x" << hashLines(built.lines);
    }
}

} // namespace
