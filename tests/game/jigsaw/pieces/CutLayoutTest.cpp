/*
 * Checks the arithmetic that turns a picture size and puzzle options into cell, tab and jitter
 * measures, and the validation that decides whether such a picture can be cut. The layout tests
 * call makeCutLayout directly and compare plain numbers. The validation tests call canCutPicture
 * through a fixture that records log lines, so a refusal is judged by its return value and its
 * message together.
 */
#include "game/jigsaw/pieces/CutLayout.h"

#include "platform/system/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets grid and piece size independently, so a test can pair a 2 x 2 grid with size 1. Other
// options keep their initial values.
PuzzleOptions optionsOf(int columns, int rows, int pieceShape, int pieceSize) {
    PuzzleOptions options;
    options.columns = columns;
    options.rows = rows;
    options.pieceShape = pieceShape;
    options.pieceSize = pieceSize;
    return options;
}

TEST(CutLayout, MeasuresCellsTabsAndJitterInSinglePrecision) {
    const struct {
        int width, height, columns, rows, pieceSize;
        float cellWidth, cellHeight, tabWidth, tabHeight;
        int jitter, samplesPerSegment;
    } cases[] = {
        // roundToInt(20 x 0.33333334) = roundToInt(6.666667) = 7
        {600, 450, 6, 5, 4, 100.0f, 90.0f, 20.0f, 18.0f, 7, 6},
        // roundToInt(10 x 0.33333334) = roundToInt(3.3333335) = 3
        {600, 450, 12, 9, 1, 50.0f, 50.0f, 10.0f, 10.0f, 3, 3},
        // The shipped pictures at 108 pieces: cells of 53.33 x 44.44, jitter 4.
        {640, 400, 12, 9, 1, 640.0f / 12.0f, 400.0f / 9.0f, 640.0f / 12.0f * 0.2f,
         400.0f / 9.0f * 0.2f, 4, 3},
    };
    for (const auto& c : cases) {
        const CutLayout layout =
            makeCutLayout(c.width, c.height, optionsOf(c.columns, c.rows, kShapeKnob, c.pieceSize));
        // The comparison is exact, so expected values must come from the same float operations:
        // 640.0f / 12.0f * 0.2f worked out in double could differ in the last bit.
        EXPECT_EQ(layout.cellWidth, c.cellWidth) << c.columns;
        EXPECT_EQ(layout.cellHeight, c.cellHeight) << c.columns;
        EXPECT_EQ(layout.tabWidth, c.tabWidth) << c.columns;
        EXPECT_EQ(layout.tabHeight, c.tabHeight) << c.columns;
        // In the first case the tab height would give roundToInt(18 x 0.33333334) = 6, so the
        // expected 7 shows that the wider tab counts.
        EXPECT_EQ(layout.jitter, c.jitter) << c.columns;
        EXPECT_EQ(layout.samplesPerSegment, c.samplesPerSegment) << c.columns;
    }
}

TEST(CutLayout, EdgesHaveFiveKnobSegmentsOrTwoZigZagPoints) {
    const CutLayout knobs = makeCutLayout(600, 450, optionsOf(6, 5, kShapeKnob, 4));
    // Five segments of six samples make 30, and the neck limit is 3 x piece size 4 = 12.
    EXPECT_EQ(knobs.samplesPerEdge(), 30);
    EXPECT_EQ(knobs.neckLimit(), 12);
    const CutLayout zigZags = makeCutLayout(600, 450, optionsOf(6, 5, kShapeZigZag, 4));
    EXPECT_EQ(zigZags.samplesPerEdge(), 2);
}

class CutValidation : public testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture and copies each line, since a string_view does not own
        // its text.
        platform::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The sink must not outlive the fixture whose vector it fills.
    void TearDown() override { platform::setLogSink({}); }

    std::vector<std::string> lines;
};

TEST_F(CutValidation, RefusesWhatCannotBeCutAndSaysWhy) {
    const struct {
        int width, height, columns, rows, shape, size;
        const char* why;
    } cases[] = {
        {0, 400, 12, 9, kShapeKnob, 1, "empty"},
        {640, -1, 12, 9, kShapeKnob, 1, "empty"},
        {640, 400, 1, 9, kShapeKnob, 1, "two columns"},
        {640, 400, 12, 1, kShapeKnob, 1, "two columns"},
        {640, 400, 0, 0, kShapeKnob, 1, "two columns"},
        {640, 400, 12, 9, 3, 1, "no such shape"},
        {640, 400, 12, 9, kShapeKnob, 0, "piece sizes"},
        {640, 400, 12, 9, kShapeKnob, 5, "piece sizes"},
        // Knob jitter 0: cells of 7 pixels give tabs of 1.4 and roundToInt(0.47) = 0.
        {84, 84, 12, 12, kShapeKnob, 1, "too small"},
        // Zig-zag jitter 2 (cells of 37 pixels, roundToInt(2.47)): tips could never reach 2.
        {444, 444, 12, 12, kShapeZigZag, 1, "too small"},
    };
    for (const auto& c : cases) {
        lines.clear();
        PuzzleOptions options = optionsOf(c.columns, c.rows, c.shape, c.size);
        EXPECT_FALSE(canCutPicture(c.width, c.height, options)) << c.why;
        // One refusal logs one line, even for the 0 x 0 grid where both counts are wrong. ASSERT
        // stops before lines[0] is read from an empty vector.
        ASSERT_EQ(lines.size(), 1u) << c.why;
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

TEST_F(CutValidation, AcceptsTheSmallestCellsEachShapeCanTab) {
    const struct {
        int width, height, columns, rows, shape;
    } cases[] = {
        {96, 96, 12, 12, kShapeKnob},     // cells of 8: jitter roundToInt(0.53) = 1
        {456, 456, 12, 12, kShapeZigZag}, // cells of 38: jitter roundToInt(2.53) = 3
        {24, 24, 12, 12, kShapeStraight}, // no tabs, no jitter
        {640, 400, 2, 2, kShapeKnob},     {640, 400, 12, 9, kShapeZigZag},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(canCutPicture(c.width, c.height, optionsOf(c.columns, c.rows, c.shape, 1)))
            << c.width << " x " << c.height << " shape " << c.shape;
    }
    // Nothing clears the lines between cases, so this covers all five.
    EXPECT_TRUE(lines.empty());
}

} // namespace
