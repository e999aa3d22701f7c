#include "game/jigsaw/pieces/CutLines.h"

#include "framework/core/objects/Rounding.h"

#include <algorithm>

namespace {

// One line seen along its own direction: a horizontal line runs along x and its tabs reach
// across in y; a vertical line the other way round.
struct LineFrame {
    bool horizontal;
    int index;      // r of a horizontal line, c of a vertical one
    int lastIndex;  // rows or columns: lines 0 and lastIndex lie on the picture's edges
    int cellsAlong; // columns or rows
    float across;   // where the line lies: r x cellHeight or c x cellWidth
    float cellAlong;
    float tabAlong;
    float tabAcross;

    void store(Polygon& line, int j, float along, float acrossAt) const {
        if (horizontal) {
            line.setPoint(j, along, acrossAt);
        } else {
            line.setPoint(j, acrossAt, along);
        }
    }
    float alongOf(const PointF& point) const { return horizontal ? point.x : point.y; }

    // Points 0 and the last lie on the picture's edge, and the extra border's L runs straight
    // from its own grid corner on.
    bool isInner(int j, int pointsPerEdge, int extraBorderIndex) const {
        return j > 0 && index > 0 && j < pointsPerEdge * cellsAlong && index < lastIndex &&
               !(index == extraBorderIndex && j >= pointsPerEdge * extraBorderIndex);
    }
};

LineFrame horizontalFrame(const CutLayout& layout, int r) {
    return {true,
            r,
            layout.rows,
            layout.columns,
            static_cast<float>(r) * layout.cellHeight,
            layout.cellWidth,
            layout.tabWidth,
            layout.tabHeight};
}

LineFrame verticalFrame(const CutLayout& layout, int c) {
    return {false,
            c,
            layout.columns,
            layout.rows,
            static_cast<float>(c) * layout.cellWidth,
            layout.cellHeight,
            layout.tabHeight,
            layout.tabWidth};
}

int coin(platform::RandomGenerator& random) {
    return random.rand() % 2;
}

// A knob is remade while its neck (points 1 to 4 of the edge) is narrower than the limit
// although its head (points 2 and 3) is wider: such a knob would hang on a thread.
bool neckHolds(const Polygon& line, const LineFrame& frame, int fourth, int limit) {
    const auto at = [&](int j) { return roundToInt(frame.alongOf(line.point(j))); };
    const int neck = at(fourth) - at(fourth - 3);
    const int head = at(fourth - 1) - at(fourth - 2);
    return !(neck < limit && head > limit);
}

// Knob tabs, and the straight cut, which lays out the same points without moving any and
// without drawing.
void layOutKnobLine(Polygon& line, const LineFrame& frame, const CutLayout& layout,
                    int extraBorderIndex, platform::RandomGenerator& random, int& direction) {
    const bool straight = layout.pieceShape == kShapeStraight;
    const int perEdge = layout.pointsPerEdge();
    for (int j = 0; j < line.count(); ++j) {
        const int k = j % perEdge;
        for (;;) {
            float along = static_cast<float>(j) * frame.tabAlong;
            float across = frame.across;
            if (!straight) {
                // Three draws for every point, whether it moves or not.
                const int a = coin(random);
                int d = random.rand() % layout.jitter;
                if (coin(random) == 0) {
                    d = -d;
                }
                if (k == 2) {
                    direction = a == 1 ? 1 : -1;
                }
                if (frame.isInner(j, perEdge, extraBorderIndex)) {
                    if (k == 1) {
                        along = along + frame.tabAlong + d;
                    } else if (k == 2 || k == 3) {
                        across = across + direction * frame.tabAcross + d;
                    } else if (k == 4) {
                        along = along - (frame.tabAlong + d);
                    }
                }
            }
            frame.store(line, j, along, across);
            if (straight || k != 4 || neckHolds(line, frame, j, layout.neckLimit())) {
                break;
            }
        }
    }
    line.updateBounds();
}

void layOutZigZagLine(Polygon& line, const LineFrame& frame, const CutLayout& layout,
                      int extraBorderIndex, platform::RandomGenerator& random) {
    for (int j = 0; j < line.count(); ++j) {
        const float along = frame.cellAlong * 0.5f * static_cast<float>(j);
        float across = frame.across;
        random.rand(); // drawn and never used, as ever
        int magnitude = random.rand() % layout.jitter;
        while (magnitude < 2) {
            magnitude = random.rand() % layout.jitter;
        }
        if (coin(random) == 0) {
            magnitude = -magnitude;
        }
        if (j % 2 == 1 && frame.isInner(j, layout.pointsPerEdge(), extraBorderIndex)) {
            across = across + 5 * magnitude;
        }
        frame.store(line, j, along, across);
    }
    line.updateBounds();
}

std::vector<Holder<Polygon>> makeLines(int count, int pointsEach) {
    std::vector<Holder<Polygon>> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lines.emplace_back(new Polygon(pointsEach));
    }
    return lines;
}

bool isExtraBorderIndex(int index, int smallerSide) {
    return index >= 1 && index <= smallerSide - 1;
}

} // namespace

bool CutLines::build(int pictureWidth, int pictureHeight, PuzzleOptions& options,
                     platform::RandomGenerator& random) {
    ready_ = false;
    horizontal_.clear();
    vertical_.clear();
    if (!canCutPicture(pictureWidth, pictureHeight, options)) {
        return false;
    }
    layout_ = makeCutLayout(pictureWidth, pictureHeight, options);

    if (options.extraBorder) {
        const int smallerSide = std::min(options.rows, options.columns);
        while (!isExtraBorderIndex(options.extraBorderIndex, smallerSide)) {
            options.extraBorderIndex = random.rand() % smallerSide;
        }
    }
    random.srand(static_cast<std::uint32_t>(options.seed));

    const int perEdge = layout_.pointsPerEdge();
    horizontal_ = makeLines(layout_.rows + 1, perEdge * layout_.columns + 1);
    vertical_ = makeLines(layout_.columns + 1, perEdge * layout_.rows + 1);
    if (layout_.isZigZag()) {
        layOutZigZagLines(random, options.extraBorderIndex);
    } else {
        layOutKnobLines(random, options.extraBorderIndex);
        smoothLines();
    }
    ready_ = true;
    return true;
}

void CutLines::layOutKnobLines(platform::RandomGenerator& random, int extraBorderIndex) {
    // The two directions of lines keep their tab directions apart.
    int horizontalDirection = 1;
    for (int r = 0; r <= layout_.rows; ++r) {
        layOutKnobLine(*horizontal_[r], horizontalFrame(layout_, r), layout_, extraBorderIndex,
                       random, horizontalDirection);
    }
    int verticalDirection = 1;
    for (int c = 0; c <= layout_.columns; ++c) {
        layOutKnobLine(*vertical_[c], verticalFrame(layout_, c), layout_, extraBorderIndex, random,
                       verticalDirection);
    }
}

void CutLines::layOutZigZagLines(platform::RandomGenerator& random, int extraBorderIndex) {
    for (int r = 0; r <= layout_.rows; ++r) {
        layOutZigZagLine(*horizontal_[r], horizontalFrame(layout_, r), layout_, extraBorderIndex,
                         random);
    }
    for (int c = 0; c <= layout_.columns; ++c) {
        layOutZigZagLine(*vertical_[c], verticalFrame(layout_, c), layout_, extraBorderIndex,
                         random);
    }
}

void CutLines::smoothLines() {
    // Flat ends: the lines meet the picture's edges square.
    for (auto* lines : {&horizontal_, &vertical_}) {
        for (Holder<Polygon>& line : *lines) {
            line->smooth(*line, 0, line->count() - 1, layout_.samplesPerSegment, true);
        }
    }
}

Holder<Polygon> CutLines::buildPieceOutline(int index) const {
    if (!ready_ || index < 0 || index >= layout_.columns * layout_.rows) {
        return {};
    }
    const int column = index % layout_.columns;
    const int row = index / layout_.columns;
    const int edge = layout_.samplesPerEdge();
    const Polygon& top = *horizontal_[row];
    const Polygon& right = *vertical_[column + 1];
    const Polygon& bottom = *horizontal_[row + 1];
    const Polygon& left = *vertical_[column];
    Holder<Polygon> outline(new Polygon(4 * edge));
    PointF* points = outline->points();
    for (int i = 0; i < edge; ++i) {
        points[i] = top.point(edge * column + i);
        points[edge + i] = right.point(edge * row + i);
        points[2 * edge + i] = bottom.point(edge * (column + 1) - i);
        points[3 * edge + i] = left.point(edge * (row + 1) - i);
    }
    outline->close();
    outline->updateBounds();
    return outline;
}

bool CutLines::drawDecoy(int index, platform::RandomGenerator& random) const {
    if (!ready_ || index < 0 || index >= layout_.columns * layout_.rows) {
        return false;
    }
    const int column = index % layout_.columns;
    const int row = index / layout_.columns;
    if (column == layout_.columns - 1 || row == layout_.rows - 1) {
        return false;
    }
    return random.rand() % 10 < 7;
}
