/*
 * Drives a drawer that slides out of a corner of the puzzle table and holds groups of pieces. The
 * fixture hangs drawers and groups under a table node, and wait() steps that tree in frames of 10
 * ms, which moves both the opening timer and the slide. Pointer events go straight into the
 * drawer's methods in screen coordinates, while its home is counted from the table, 50 pixels
 * lower, so the tests convert between the two. The timing rules run as lists of steps; the other
 * tests cover places, handles, margins, random placing, refusal and sounds.
 */
#include "game/jigsaw/widgets/Tray.h"

#include "framework/scenes/SceneHandlers.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "platform/Random.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetSounds.h"
#include "tests/game/jigsaw/pieces/PieceTestSupport.h"
#include "tests/game/jigsaw/support/ScreenPoint.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTableX = 0;
constexpr int kTableY = 50;
constexpr int kImageWidth = 480;
constexpr int kImageHeight = 400;
// The part of the image that shows when the drawer is out: the bottom-right one stands at (370,
// 250) on a screen of 800 x 600, which leaves 430 x 350 of the 480 x 400.
constexpr int kOpenWidth = kImageWidth - Tray::kImageBorder;
constexpr int kOpenHeight = kImageHeight - Tray::kImageBorder;
// Has to be a multiple of kFrameMs, as the cases look at the drawer exactly one frame before the
// end of this time and again at its end.
constexpr int kDelay = 1300;
constexpr int kFrameMs = 10;

using jigsawtest::Point;

// Where the classic table puts each kind of drawer on a 800 x 550 table below a 50-pixel menu.
Point homeOf(int corner) {
    // Each home lies 55 pixels, the size of the handle, in from the table's edges: 800 - 55 = 745
    // and 550 - 55 = 495.
    switch (corner) {
    case Tray::kBottomRight:
        return {745, 495};
    case Tray::kTopRight:
        return {745, 55};
    case Tray::kBottomLeft:
        return {55, 495};
    default:
        return {55, 55};
    }
}

// A table layer at (0, 50) on the screen holding drawers of a 480 x 400 image, with a 32 x 32
// icon and a 55 x 55 handle, that open and close after 1300 ms; frames run the table's tree as
// a scene runs it.
class TrayTest : public testing::Test {
protected:
    void SetUp() override {
        table->setX(kTableX);
        table->setY(kTableY);
        sounds.add(resources, Tray::kExpandSound, Tray::kSoundSection);
        sounds.add(resources, Tray::kShrinkSound, Tray::kSoundSection);
    }
    // The groups and drawers are let go before the section with the sounds the drawers play is
    // removed.
    void TearDown() override {
        groups.clear();
        table->releaseChildren();
        ResourceManager::get()->removeSection(Tray::kSoundSection, true);
    }

    Tray& addTray(int corner) {
        Holder<MemoryBuffer32> image =
            pixeltest::filledImage(kImageWidth, kImageHeight, 0xFFC0A080u);
        Holder<MemoryBuffer32> icon = pixeltest::filledImage(32, 32, 0xFF202020u);
        const Point home = homeOf(corner);
        auto* tray = new Tray(image.get(), icon.get(), home.x, home.y, 55, 55, corner, kDelay);
        // The drawer is told where the table lies because its home is a table position while the
        // pointer comes in screen coordinates.
        tray->setTableOrigin(kTableX, kTableY);
        table->addChild(tray);
        return *tray;
    }

    // A one-piece group of `width` x `height` on the table at table position (x, y).
    PieceGroup& addGroup(int x, int y, int width = 60, int height = 50) {
        Holder<Piece> piece = piecetest::makePiece(static_cast<int>(groups.size()), width, height,
                                                   {0, 0, width, height}, {0, 0, width, height});
        auto* group = new PieceGroup(x, y, piece.get());
        table->addChild(group);
        // A second hold beside the table's keeps the group alive while a test takes it out of one
        // parent and adds it to another.
        groups.emplace_back(group);
        return *group;
    }

    void wait(int ms) {
        // Rounds up to whole frames: 10 ms is one frame, 11 ms would be two, and 0 runs none. Each
        // frame steps the tree first and cleans it up afterwards.
        for (int elapsed = 0; elapsed < ms; elapsed += kFrameMs) {
            stepNodeTree(table.get(), kFrameMs);
            cleanUpNodeTree(table.get());
        }
    }

    // Opens the drawer and lets it slide all the way out.
    void open(Tray& tray) {
        tray.expand();
        // One frame more than the slide takes, so the drawer is at rest when a position is read.
        wait(Tray::kSlideMs + kFrameMs);
    }

    // A sprite's absolute position is that of its anchor point, so taking the anchor off gives the
    // top left corner; 16 is half of the 32-pixel icon.
    static Point iconCentre(const Tray& tray) {
        const Sprite& icon = *tray.getIcon();
        return {icon.getAbsoluteX() - static_cast<int>(icon.getAnchorPoint().x) + 16,
                icon.getAbsoluteY() - static_cast<int>(icon.getAnchorPoint().y) + 16};
    }

    widgettest::WidgetSounds sounds;
    widgettest::ResourceScope resources;
    Holder<GameNode> table{new GameNode()};
    std::vector<Holder<PieceGroup>> groups;
};

// The bottom-right drawer: its handle is the corner from (745, 545) to the screen's corner; it
// opens to (370, 250) on the screen, an area from there to the screen's corner.
constexpr Point kOnHandle{770, 570};
// Off the handle yet within the area the open drawer would cover, so a closed drawer must not
// count it as a hover.
constexpr Point kAwayFromHandle{400, 300};
constexpr Point kInsideOpenArea{600, 400};
constexpr Point kOutsideOpenArea{100, 100};

// One thing that happens to the bottom-right drawer, and whether it is out afterwards.
struct Step {
    // kDropOnHandle stands for a group let go over the handle and comes down to resetHover(); no
    // group is involved.
    enum Kind { kMove, kWait, kClickHandle, kClickIcon, kPause, kResume, kDropOnHandle };
    Kind kind;
    // Read for kMove and kClickHandle only; kClickIcon works its point out when it runs.
    Point point{0, 0};
    int ms = 0;
    bool expandedAfter = false;
};

Step move(Point point, bool expandedAfter) {
    return {Step::kMove, point, 0, expandedAfter};
}
// Builds a step for the case list. Inside the tests the fixture's wait(int) hides this function.
Step wait(int ms, bool expandedAfter) {
    return {Step::kWait, {}, ms, expandedAfter};
}
Step clickHandle(bool expandedAfter) {
    return {Step::kClickHandle, kOnHandle, 0, expandedAfter};
}
Step clickIcon(bool expandedAfter) {
    return {Step::kClickIcon, {}, 0, expandedAfter};
}
Step pause(bool expandedAfter) {
    return {Step::kPause, {}, 0, expandedAfter};
}
Step resume(bool expandedAfter) {
    return {Step::kResume, {}, 0, expandedAfter};
}
Step dropOnHandle(bool expandedAfter) {
    return {Step::kDropOnHandle, {}, 0, expandedAfter};
}

struct TimerCase {
    std::string what;
    std::vector<Step> steps;
};

class TrayTimer : public TrayTest, public testing::WithParamInterface<TimerCase> {};

// Runs one case on a fresh bottom-right drawer, calling the drawer directly instead of sending
// events through a scene. Time passes in the kWait steps only, so moves and clicks take none.
TEST_P(TrayTimer, TheDrawerOpensAndClosesAsThePointerRestsAndLeaves) {
    Tray& tray = addTray(Tray::kBottomRight);
    int index = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
        case Step::kMove:
            tray.mouseMove(step.point.x, step.point.y, 0);
            break;
        case Step::kWait:
            wait(step.ms);
            break;
        case Step::kClickHandle:
            tray.handleClicked(step.point.x, step.point.y);
            break;
        case Step::kClickIcon: {
            const Point icon = iconCentre(tray);
            tray.leftDown(icon.x, icon.y, 0, false);
            break;
        }
        case Step::kPause:
            tray.setPaused(true);
            break;
        case Step::kResume:
            tray.setPaused(false);
            break;
        case Step::kDropOnHandle:
            // Throws away the time rested before the drop; the handle counts again only after the
            // pointer has left it and come back.
            tray.resetHover();
            break;
        }
        EXPECT_EQ(tray.isExpanded(), step.expandedAfter) << "after step " << index;
        ++index;
    }
}

// The waits add up to the 1300 ms limit: 1000 + 300 opens the drawer despite a move on the handle,
// but after leaving, the 1000 are lost and 1290 keep it shut until the next frame makes 1300.
// Moves to x 0 or 800 or to y 0 or 600 are ignored as screen edges, so (400, 600) does not count
// as leaving the handle and (0, 300) does not start the closing time.
INSTANTIATE_TEST_SUITE_P(
    Table, TrayTimer,
    testing::Values(
        TimerCase{"resting 1300 ms on the handle opens it",
                  {move(kOnHandle, false), wait(kDelay - kFrameMs, false), wait(kFrameMs, true)}},
        TimerCase{
            "moving about on the handle does not restart the time",
            {move(kOnHandle, false), wait(1000, false), move({790, 590}, false), wait(300, true)}},
        TimerCase{"leaving the handle before the time is up keeps it shut, and coming back "
                  "starts the time again",
                  {move(kOnHandle, false), wait(1000, false), move(kAwayFromHandle, false),
                   wait(1000, false), move(kOnHandle, false), wait(kDelay - kFrameMs, false),
                   wait(kFrameMs, true)}},
        TimerCase{"leaving the open drawer for 1300 ms closes it",
                  {clickHandle(true), wait(300, true), move(kOutsideOpenArea, true),
                   wait(kDelay - kFrameMs, true), wait(kFrameMs, false)}},
        TimerCase{"coming back into the open drawer before the time is up keeps it open",
                  {clickHandle(true), wait(300, true), move(kOutsideOpenArea, true),
                   wait(1000, true), move(kInsideOpenArea, true), wait(3000, true)}},
        TimerCase{"a pointer on the right or bottom screen edge changes nothing",
                  {move(kOnHandle, false), wait(1000, false), move({400, 600}, false),
                   move({800, 100}, false), wait(300, true), move({0, 300}, true),
                   move({400, 0}, true), wait(3000, true)}},
        TimerCase{"the icon closes the open drawer",
                  {clickHandle(true), wait(300, true), clickIcon(false), wait(3000, false)}},
        TimerCase{"while paused neither the timer nor a click opens the drawer",
                  {pause(false), move(kOnHandle, false), wait(3000, false), clickHandle(false),
                   resume(false), move(kOnHandle, false), wait(kDelay, true)}},
        TimerCase{"while paused neither the timer nor the icon closes the open drawer",
                  {clickHandle(true), wait(300, true), move(kOutsideOpenArea, true),
                   wait(1000, true), pause(true), wait(3000, true), clickIcon(true), resume(true),
                   move(kOutsideOpenArea, true), wait(kDelay, false)}},
        TimerCase{"after a drop on its handle the drawer waits for the pointer to leave and "
                  "come back",
                  {move(kOnHandle, false), wait(600, false), dropOnHandle(false), wait(3000, false),
                   move({780, 580}, false), wait(3000, false), move(kAwayFromHandle, false),
                   move(kOnHandle, false), wait(kDelay, true)}}),
    NamedBy<&TimerCase::what>());

TEST_F(TrayTest, EachKindSlidesOutToItsOpenPlaceAndBackHome) {
    struct Case {
        int corner;
        // The drawer's position is the corner of its open area that faces the middle of the table:
        // the top left one for a bottom-right drawer, the bottom right one for a top-left drawer.
        Point open;
        Point insideOpenArea;
        // One pixel past the area: 369 where it begins at 370, and 431 or 401 where it ends at 430
        // or 400.
        Point outsideOpenArea;
    };
    // Screen positions: the table lies 50 pixels down.
    const Case cases[] = {
        {Tray::kBottomRight, {370, 250}, {600, 500}, {369, 500}},
        {Tray::kTopRight, {371, 400}, {600, 300}, {600, 401}},
        {Tray::kBottomLeft, {430, 250}, {200, 500}, {431, 500}},
        {Tray::kTopLeft, {430, 400}, {200, 300}, {200, 401}},
    };
    for (const Case& c : cases) {
        Tray& tray = addTray(c.corner);
        const Point home = homeOf(c.corner);
        EXPECT_FALSE(tray.contains(c.insideOpenArea.x, c.insideOpenArea.y))
            << "shrunk, kind " << c.corner;
        open(tray);
        EXPECT_EQ((Point{tray.getAbsoluteX(), tray.getAbsoluteY()}), c.open) << c.corner;
        EXPECT_TRUE(tray.contains(c.insideOpenArea.x, c.insideOpenArea.y)) << c.corner;
        EXPECT_FALSE(tray.contains(c.outsideOpenArea.x, c.outsideOpenArea.y)) << c.corner;
        tray.shrink();
        wait(Tray::kSlideMs + kFrameMs);
        EXPECT_EQ((Point{tray.getX(), tray.getY()}), home) << c.corner;
    }
}

TEST_F(TrayTest, TheHandleOfEachCornerOpensItsOwnDrawerOnly) {
    struct Case {
        int corner;
        Point onHandle;
        // Just off the 55-pixel handle: the bottom-right one starts at x 745, so 740 misses it,
        // and the top-right one ends at y 105, so 110 misses it.
        Point offHandle;
    };
    // The top handles lie between the menu bar and 55 pixels below the table's top.
    const Case cases[] = {
        {Tray::kBottomRight, {760, 560}, {740, 560}},
        {Tray::kTopRight, {760, 60}, {760, 110}},
        {Tray::kBottomLeft, {40, 560}, {40, 540}},
        {Tray::kTopLeft, {40, 100}, {60, 100}},
    };
    for (const Case& c : cases) {
        Tray& tray = addTray(c.corner);
        EXPECT_FALSE(tray.handleClicked(c.offHandle.x, c.offHandle.y)) << c.corner;
        EXPECT_FALSE(tray.isExpanded()) << c.corner;
        EXPECT_TRUE(tray.handleClicked(c.onHandle.x, c.onHandle.y)) << c.corner;
        EXPECT_TRUE(tray.isExpanded()) << c.corner;
        EXPECT_FALSE(tray.handleClicked(c.onHandle.x, c.onHandle.y)) << "already out";
        tray.setActive(false);
        // Shut again, since an open drawer refuses the click anyway and would hide whether being
        // inactive matters.
        tray.shrink();
        EXPECT_FALSE(tray.handleClicked(c.onHandle.x, c.onHandle.y)) << "inactive";
    }
}

TEST_F(TrayTest, AGroupDroppedInsideKeepsTheMarginFromTheDrawersCorner) {
    struct Case {
        int corner;
        Point offset; // the group's corner from the drawer's position, on the screen
        // A top-left drop at (-30, -30) is pushed to -55 - 60 = -115 across and -55 - 50 = -105
        // down, while (-200, -150) lies clear of the margin and stays.
        Point placed; // its position in the drawer
    };
    // The group is 60 x 50: a top drawer keeps its bottom edge 55 above the drawer's position,
    // a left one its right edge 55 left of it.
    const Case cases[] = {
        {Tray::kBottomRight, {10, 10}, {55, 55}},   {Tray::kBottomRight, {120, 80}, {120, 80}},
        {Tray::kTopRight, {10, -30}, {55, -105}},   {Tray::kTopRight, {100, -200}, {100, -200}},
        {Tray::kBottomLeft, {-30, 10}, {-115, 55}}, {Tray::kBottomLeft, {-200, 100}, {-200, 100}},
        {Tray::kTopLeft, {-30, -30}, {-115, -105}}, {Tray::kTopLeft, {-200, -150}, {-200, -150}},
    };
    for (const Case& c : cases) {
        Tray& tray = addTray(c.corner);
        open(tray);
        // The offset is measured on the screen, so the table's origin comes off to give the
        // group's table position.
        PieceGroup& group = addGroup(tray.getAbsoluteX() + c.offset.x - kTableX,
                                     tray.getAbsoluteY() + c.offset.y - kTableY);
        ASSERT_TRUE(tray.putInAtPoint(&group)) << c.corner;
        EXPECT_EQ(group.getParent(), &tray);
        EXPECT_TRUE(group.isInTray());
        EXPECT_EQ((Point{group.getX(), group.getY()}), c.placed)
            << "kind " << c.corner << " at " << c.offset;

        // Taken out, it lies where it showed, on the table.
        const Point shown{group.getAbsoluteX(), group.getAbsoluteY()};
        // takeOut() leaves adding the group to the table to its caller, and the two calls together
        // must not move it on the screen.
        tray.takeOut(&group);
        table->addChild(&group);
        EXPECT_FALSE(group.isInTray());
        EXPECT_EQ((Point{group.getAbsoluteX(), group.getAbsoluteY()}), shown);
    }
}

TEST_F(TrayTest, RandomPlacesLieInsideTheOpenAreaAndSpreadOverIt) {
    // The open area of each kind relative to the drawer's position, as (left, top).
    const Point areas[] = {
        {0, 0}, {0, -kOpenHeight}, {-kOpenWidth, 0}, {-kOpenWidth, -kOpenHeight}};
    constexpr int kW = 60;
    constexpr int kH = 50;
    // A fixed seed makes the draws, and with them the checks on the spread, the same in every run.
    platform::srand(7);
    // The corner number is also the index into areas, so its rows follow the order of the
    // constants.
    for (int corner = 0; corner < 4; ++corner) {
        Tray& tray = addTray(corner);
        PieceGroup& group = addGroup(0, 0, kW, kH);
        int minX = 1 << 20, maxX = -(1 << 20), minY = 1 << 20, maxY = -(1 << 20);
        for (int draw = 0; draw < 400; ++draw) {
            ASSERT_TRUE(tray.putInAtRandom(&group));
            minX = std::min(minX, group.getX());
            maxX = std::max(maxX, group.getX());
            minY = std::min(minY, group.getY());
            maxY = std::max(maxY, group.getY());
        }
        const Point area = areas[corner];
        // Inside the area, and off the corner by the margin on both axes.
        const int leftMost = corner == Tray::kBottomRight || corner == Tray::kTopRight
                                 ? area.x + Tray::kMargin
                                 : area.x;
        // Left drawers extend to negative x, so the group's right edge must keep the margin: with
        // a width of 60 it starts left of -kMargin - 60.
        const int rightMost = corner == Tray::kBottomRight || corner == Tray::kTopRight
                                  ? area.x + kOpenWidth - kW
                                  : -Tray::kMargin - kW;
        const int topMost = corner == Tray::kBottomRight || corner == Tray::kBottomLeft
                                ? area.y + Tray::kMargin
                                : area.y;
        const int bottomMost = corner == Tray::kBottomRight || corner == Tray::kBottomLeft
                                   ? area.y + kOpenHeight - kH
                                   : -Tray::kMargin - kH;
        EXPECT_GE(minX, leftMost) << corner;
        // The upper ends are exclusive, which is why a group needs one pixel more than margin plus
        // size to fit at random.
        EXPECT_LT(maxX, rightMost) << corner;
        EXPECT_GE(minY, topMost) << corner;
        EXPECT_LT(maxY, bottomMost) << corner;
        // 400 draws over a span of about 300 come within a few pixels of both ends.
        EXPECT_LE(minX - leftMost, 10) << corner;
        EXPECT_LE(rightMost - maxX, 10) << corner;
        EXPECT_LE(minY - topMost, 10) << corner;
        EXPECT_LE(bottomMost - maxY, 10) << corner;
    }
}

TEST_F(TrayTest, AGroupTooLargeForTheOpenAreaIsRefusedAndStaysOnTheTable) {
    struct Case {
        std::string what;
        int width;
        int height;
        bool atPoint;
        bool taken;
    };
    // At a point only the size counts, and it has to be smaller than the area; the margin is not
    // added. At random the margin takes part: a width of kOpenWidth - kMargin - 1 leaves the
    // places from kMargin up to, but not including, kMargin + 1, which is one.
    const Case cases[] = {
        {"as wide as the area", kOpenWidth, 50, true, false},
        {"as high as the area", 50, kOpenHeight, true, false},
        {"a pixel narrower than the area", kOpenWidth - 1, 50, true, true},
        {"at random, no room beside the margin", kOpenWidth - Tray::kMargin, 50, false, false},
        {"at random, no room below the margin", 50, kOpenHeight - Tray::kMargin, false, false},
        {"at random, one place left", kOpenWidth - Tray::kMargin - 1, 50, false, true},
    };
    Tray& tray = addTray(Tray::kBottomRight);
    open(tray);
    for (const Case& c : cases) {
        PieceGroup& group = addGroup(400, 300, c.width, c.height);
        const bool taken = c.atPoint ? tray.putInAtPoint(&group) : tray.putInAtRandom(&group);
        EXPECT_EQ(taken, c.taken) << c.what;
        EXPECT_EQ(group.getParent(), c.taken ? static_cast<GameNode*>(&tray) : table.get())
            << c.what;
        EXPECT_EQ(group.isInTray(), c.taken) << c.what;
        // A refused group keeps its parent, its tray mark and its place, so the caller need not
        // put anything back.
        if (!c.taken) {
            EXPECT_EQ((Point{group.getX(), group.getY()}), (Point{400, 300})) << c.what;
        } else if (!c.atPoint) {
            EXPECT_EQ(group.getX(), Tray::kMargin) << "the only place left: " << c.what;
        }
    }
    EXPECT_TRUE(tray.holdsGroups());
}

TEST_F(TrayTest, OpeningTakesBackTheGroupsLyingOutsideTheOpenArea) {
    Tray& tray = addTray(Tray::kBottomRight);
    PieceGroup& inside = addGroup(0, 0);
    PieceGroup& stray = addGroup(0, 0);
    // 400 pixels plus the margin exceed the 430 of the open area, so no random place exists for
    // this one.
    PieceGroup& tooLarge = addGroup(0, 0, 400, 50);
    ASSERT_TRUE(tray.putInAtRandom(&inside));
    const Point insideAt{inside.getX(), inside.getY()};
    // Past the screen's right edge once the drawer is out; the large one can only be taken
    // in where it is dropped, and is also outside.
    tray.addChild(&stray);
    stray.setX(kOpenWidth + 20);
    stray.setY(60);
    stray.setInTray(true);
    tray.addChild(&tooLarge);
    tooLarge.setX(kOpenWidth + 20);
    tooLarge.setY(200);
    tooLarge.setInTray(true);

    open(tray);
    EXPECT_EQ((Point{inside.getX(), inside.getY()}), insideAt) << "left alone";
    EXPECT_EQ(stray.getParent(), &tray);
    EXPECT_TRUE(stray.isInTray());
    EXPECT_TRUE(tray.contains(stray.getAbsoluteX(), stray.getAbsoluteY()));
    EXPECT_GE(stray.getX(), Tray::kMargin);
    // The one that does not fit at random goes to the table, where it showed.
    EXPECT_EQ(tooLarge.getParent(), table.get());
    EXPECT_FALSE(tooLarge.isInTray());
    // Counted from the open place: 370 + 430 + 20 = 820, past the screen's right edge at 800.
    EXPECT_EQ(tooLarge.getAbsoluteX(), tray.getAbsoluteX() + kOpenWidth + 20);
}

TEST_F(TrayTest, ItSoundsWhenItOpensAndWhenAnOpenDrawerCloses) {
    Tray& tray = addTray(Tray::kTopRight);
    // Shrinking a drawer that is shut makes no sound, and neither does the expand() a paused
    // drawer refuses, so just two sounds are left to compare.
    tray.shrink();
    open(tray);
    tray.shrink();
    tray.setPaused(true);
    tray.expand();
    EXPECT_FALSE(tray.isExpanded());
    EXPECT_EQ(sounds.played(), (std::vector<std::string>{Tray::kExpandSound, Tray::kShrinkSound}));
}

} // namespace
