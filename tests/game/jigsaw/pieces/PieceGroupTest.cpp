#include "game/jigsaw/pieces/PieceGroup.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/core/audio/SoundSample.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "framework/scenes/SceneHandlers.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetTestResources.h"
#include "tests/game/jigsaw/pieces/PieceTestSupport.h"
#include "tests/support/RecordingSoundDevice.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using piecetest::makePiece;
using piecetest::shownImage;
using pixeltest::pixelsOf;

struct Place {
    int x;
    int y;
    bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& place) {
    return out << "(" << place.x << ", " << place.y << ")";
}

Place placeOf(const GameNode& node) {
    return {node.getX(), node.getY()};
}

Place screenPlaceOf(const GameNode& node) {
    return {node.getAbsoluteX(), node.getAbsoluteY()};
}

// A table at (40, 30) on the screen whose groups are held, as the play screen holds them, by
// a list and by the tree.
class PieceGroupTest : public testing::Test {
protected:
    void SetUp() override {
        table->setX(40);
        table->setY(30);
    }
    void TearDown() override {
        groups.clear();
        table->releaseChildren();
    }

    // A one-piece group at (x, y) on the table. Its 60 x 50 image is opaque over (5, 5, 50, 40)
    // and holds its 40 x 30 cell at (10, 10).
    PieceGroup& addGroup(int id, int x, int y) {
        Holder<Piece> piece = makePiece(id, 60, 50, {10, 10, 40, 30}, {5, 5, 50, 40});
        auto* group = new PieceGroup(x, y, piece.get());
        table->addChild(group);
        groups.emplace_back(group);
        return *group;
    }

    // Frames of `ms` each until nothing is left to run, at most `limit` of them; the
    // elapsed time.
    int runFrames(int ms, int limit = 100) {
        int elapsed = 0;
        for (int frame = 0; frame < limit; ++frame) {
            stepNodeTree(table.get(), ms);
            cleanUpNodeTree(table.get());
            elapsed += ms;
        }
        return elapsed;
    }

    void frame(int ms) {
        stepNodeTree(table.get(), ms);
        cleanUpNodeTree(table.get());
    }

    Holder<GameNode> table{new GameNode()};
    std::vector<Holder<PieceGroup>> groups;
};

TEST_F(PieceGroupTest, AGroupHoldsItsShadowLayerFirstAndItsPieceAfter) {
    PieceGroup& group = addGroup(7, 100, 80);
    EXPECT_EQ(group.getFirstChild(), group.getShadowLayer());
    EXPECT_EQ(group.getShadowLayer()->getNextSibling(), group.getFirstPiece());
    EXPECT_EQ(group.getMemberCount(), 1);
    EXPECT_EQ(group.getBox(), (Rect{100, 80, 60, 50}));
    EXPECT_EQ(group.width(), 60);
    EXPECT_EQ(group.height(), 50);
    // The shadow waits outside the tree until the group is lifted: grey 255 - a at alpha a.
    Sprite& shadow = *group.getShadow();
    EXPECT_EQ(shadow.getParent(), nullptr);
    EXPECT_EQ(shadow.getAlpha(), 35);
    EXPECT_EQ(shadow.getFrameRect(), (Rect{0, 0, 60, 50}));
    const auto& image = *static_cast<MemoryBuffer32*>(shadow.getImage());
    const MemoryBuffer32& piece = shownImage(*group.getFirstPiece());
    for (const Place p : {Place{0, 0}, Place{30, 25}, Place{5, 5}, Place{4, 4}}) {
        const std::uint32_t a = piece.pixel(p.x, p.y) >> 24;
        EXPECT_EQ(image.pixel(p.x, p.y), a << 24 | (255 - a) * 0x010101u) << p;
    }
}

TEST_F(PieceGroupTest, LiftingSlidesTheShadowOutAndPuttingDownSlidesItBackAndAway) {
    PieceGroup& group = addGroup(1, 100, 80);
    Sprite& shadow = *group.getShadow();
    group.lift();
    EXPECT_TRUE(group.isLifted());
    EXPECT_EQ(shadow.getParent(), group.getShadowLayer());
    // 80 ms from (0, 0) to (6, 6): each frame shows the time before it, the one after the
    // last the end.
    std::vector<Place> slide;
    for (int i = 0; i < 5; ++i) {
        frame(20);
        slide.push_back(placeOf(shadow));
    }
    EXPECT_EQ(slide, (std::vector<Place>{{0, 0}, {1, 1}, {3, 3}, {4, 4}, {6, 6}}));
    EXPECT_FALSE(shadow.hasActions());

    // 100 ms back to (0, 0), and out of the tree as it arrives.
    group.putDown(false);
    EXPECT_FALSE(group.isLifted());
    slide.clear();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shadow.getParent(), group.getShadowLayer()) << i;
        frame(20);
        slide.push_back(placeOf(shadow));
    }
    EXPECT_EQ(slide, (std::vector<Place>{{6, 6}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}}));
    EXPECT_EQ(shadow.getParent(), nullptr);
}

TEST_F(PieceGroupTest, PuttingDownAtOnceTakesTheShadowAwayAtTheEndOfTheFrame) {
    PieceGroup& group = addGroup(1, 100, 80);
    Sprite& shadow = *group.getShadow();
    group.lift();
    frame(40);
    group.putDown(true);
    EXPECT_EQ(placeOf(shadow), (Place{0, 0}));
    EXPECT_TRUE(shadow.isRemoved());
    EXPECT_FALSE(shadow.hasActions());
    cleanUpNodeTree(table.get());
    EXPECT_EQ(shadow.getParent(), nullptr);
    // Lifted again, even within the same frame, the shadow shows.
    group.putDown(true);
    group.lift();
    frame(20);
    EXPECT_EQ(shadow.getParent(), group.getShadowLayer());
}

// A quarter turn clockwise about (px, py) takes the image's box (x, y, w, h) on the screen to
// (px + py - y - h, py + x - px, h, w).
TEST_F(PieceGroupTest, AQuarterTurnTurnsTheImageAboutThePivot) {
    PieceGroup& group = addGroup(1, 100, 80);
    const Place before = screenPlaceOf(*group.getFirstPiece()); // (140, 110)
    const Place pivot{170, 150};
    const std::vector<std::uint32_t> image = pixelsOf(*group.getFirstPiece()->getBaseImage());
    group.rotate(pivot.x, pivot.y, false, false);
    EXPECT_EQ(group.getRotation(), 1);
    EXPECT_FALSE(group.isTurning());
    Piece& piece = *group.getFirstPiece();
    EXPECT_EQ(piece.getQuarterTurns(), 1);
    EXPECT_EQ(screenPlaceOf(piece),
              (Place{pivot.x + pivot.y - before.y - 50, pivot.y + before.x - pivot.x}));
    // The group now starts where its turned image does.
    EXPECT_EQ(screenPlaceOf(group), screenPlaceOf(piece));
    EXPECT_EQ(placeOf(*group.getShadowLayer()), (Place{0, 0}));
    EXPECT_EQ(group.width(), 50);
    EXPECT_EQ(group.height(), 60);
    EXPECT_EQ(group.getShadow()->getFrameRect(), (Rect{0, 0, 50, 60}));
    Holder<MemoryBuffer32> original = pixeltest::makeImage(60, 50, image);
    Holder<MemoryBuffer32> turned(rotate90(original.get(), 1));
    EXPECT_EQ(pixelsOf(*piece.getBaseImage()), pixelsOf(*turned));
}

TEST_F(PieceGroupTest, FourTurnsAboutOnePivotBringEveryPieceBack) {
    for (bool animate : {false, true}) {
        groups.clear();
        table->releaseChildren();
        PieceGroup& group = addGroup(2, 100, 80);
        group.merge(&addGroup(3, 150, 80));
        group.merge(&addGroup(8, 100, 120));
        frame(16);
        std::vector<Place> places;
        std::vector<std::vector<std::uint32_t>> images;
        for (const Holder<Piece>& piece : group.getPieces()) {
            places.push_back(screenPlaceOf(*piece));
            images.push_back(pixelsOf(shownImage(*piece)));
        }
        const Place groupPlace = screenPlaceOf(group);
        for (int turn = 1; turn <= 4; ++turn) {
            group.rotate(213, 171, false, animate);
            if (animate) {
                runFrames(20, 10);
            }
            EXPECT_FALSE(group.isTurning()) << turn;
            EXPECT_EQ(group.getRotation(), turn % 4);
            EXPECT_EQ(group.width(), turn % 2 == 1 ? 90 : 110) << turn;
            EXPECT_EQ(group.height(), turn % 2 == 1 ? 110 : 90) << turn;
        }
        EXPECT_EQ(screenPlaceOf(group), groupPlace) << animate;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const Piece& piece = *group.getPieces()[i];
            EXPECT_EQ(screenPlaceOf(piece), places[i]) << animate << ", piece " << i;
            EXPECT_EQ(piece.getQuarterTurns(), 0);
            EXPECT_EQ(piece.getRotation(), 0.0f);
            EXPECT_EQ(pixelsOf(shownImage(piece)), images[i]) << animate << ", piece " << i;
        }
    }
}

TEST_F(PieceGroupTest, AnAnimatedTurnTurnsThePieceAboutThePivotAndRefusesAnotherMeanwhile) {
    PieceGroup& group = addGroup(1, 100, 80);
    group.lift();
    Piece& piece = *group.getFirstPiece();
    const Place before = screenPlaceOf(piece);
    group.rotate(170, 150, false, true);
    EXPECT_EQ(group.getRotation(), 1);
    EXPECT_TRUE(group.isTurning());
    // The piece stays put while its image turns about the pivot, given to the sprite y first.
    EXPECT_EQ(screenPlaceOf(piece), before);
    EXPECT_EQ(piece.getPivotPoint(), (PointF{150.0f - before.y, 170.0f - before.x}));
    EXPECT_EQ(group.getShadow()->getAlpha(), 0);
    frame(60);
    group.rotate(170, 150, false, true);
    EXPECT_EQ(group.getRotation(), 1) << "a turn while the last one runs is refused";
    EXPECT_TRUE(group.isTurning());
    frame(60);
    EXPECT_LT(piece.getRotation(), 0.0f); // a clockwise tween on the screen
    runFrames(20, 5);
    EXPECT_FALSE(group.isTurning());
    EXPECT_EQ(piece.getRotation(), 0.0f);
    EXPECT_EQ(group.getShadow()->getAlpha(), 35);
    EXPECT_EQ(screenPlaceOf(piece), (Place{170 + 150 - before.y - 50, 150 + before.x - 170}));
    group.rotate(170, 150, false, false);
    EXPECT_EQ(group.getRotation(), 2);
}

TEST_F(PieceGroupTest, APlacedGroupCanBeKeptFromTurning) {
    PieceGroup& group = addGroup(1, 100, 80);
    group.setPlaced(true);
    group.rotate(0, 0, true, false);
    EXPECT_EQ(group.getRotation(), 0);
    EXPECT_EQ(screenPlaceOf(group), (Place{140, 110}));
    group.rotate(0, 0, false, false);
    EXPECT_EQ(group.getRotation(), 1);
}

TEST_F(PieceGroupTest, AMergeKeepsEveryPieceWhereItWasAndSortsThemByNumber) {
    PieceGroup& survivor = addGroup(5, 200, 150);
    PieceGroup& left = addGroup(4, 160, 150);
    PieceGroup& below = addGroup(9, 200, 190);
    PieceGroup& corner = addGroup(10, 245, 195);
    std::vector<std::pair<int, Place>> before;
    for (PieceGroup* group : {&survivor, &left, &below, &corner}) {
        before.emplace_back(group->getFirstPiece()->getId(),
                            screenPlaceOf(*group->getFirstPiece()));
    }
    survivor.merge(&below);
    survivor.merge(&corner);
    survivor.merge(&left);
    std::vector<int> ids;
    for (const Holder<Piece>& piece : survivor.getPieces()) {
        ids.push_back(piece->getId());
        EXPECT_EQ(piece->getParent(), &survivor);
        for (const auto& [id, place] : before) {
            if (id == piece->getId()) {
                EXPECT_EQ(screenPlaceOf(*piece), place) << id;
            }
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 9, 10}));
    EXPECT_EQ(survivor.getMemberCount(), 4);
    // The united box starts at the left group's corner and reaches the corner group's.
    EXPECT_EQ(survivor.getBox(), (Rect{160, 150, 145, 95}));
    EXPECT_EQ(placeOf(survivor), (Place{160, 150}));
    EXPECT_EQ(survivor.getShadow()->getFrameRect(), (Rect{0, 0, 145, 95}));
    for (PieceGroup* merged : {&left, &below, &corner}) {
        EXPECT_TRUE(merged->isRemoved());
        EXPECT_TRUE(merged->getPieces().empty());
    }
}

// The merged shadow is both shadows' alpha, the larger where they overlap, blurred once, in
// black.
TEST_F(PieceGroupTest, AMergedShadowIsBothShadowsBlurredTogether) {
    PieceGroup& first = addGroup(1, 100, 80);
    PieceGroup& second = addGroup(2, 130, 100);
    const auto alphaOf = [](PieceGroup& group) {
        return std::vector<std::uint32_t>(
            pixelsOf(*static_cast<MemoryBuffer32*>(group.getShadow()->getImage())));
    };
    const std::vector<std::uint32_t> a = alphaOf(first);
    const std::vector<std::uint32_t> b = alphaOf(second);
    first.merge(&second);
    // 90 x 70 from (100, 80): the second shadow lies at (30, 20) in it.
    std::vector<std::uint32_t> expected(90 * 70, 0);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t fromFirst = a[y * 60 + x] >> 24;
            const std::uint32_t fromSecond = b[y * 60 + x] >> 24;
            std::uint32_t& here = expected[y * 90 + x];
            here = std::max(here, fromFirst << 24);
            std::uint32_t& there = expected[(y + 20) * 90 + x + 30];
            there = std::max(there, fromSecond << 24);
        }
    }
    Holder<MemoryBuffer32> blurred = pixeltest::makeImage(90, 70, expected);
    convolve3x3(*blurred, *blurred, kFilterTable[kFilterBlur]);
    EXPECT_EQ(alphaOf(first), pixelsOf(*blurred));
}

// Merged at a quarter turn, the group still tells its size as the player sees it, at that
// turn and at every later one.
TEST_F(PieceGroupTest, AGroupMergedAtAQuarterTurnReportsItsSizeAsShown) {
    for (int turns : {1, 3}) {
        groups.clear();
        table->releaseChildren();
        PieceGroup& first = addGroup(1, 100, 80);
        PieceGroup& second = addGroup(2, 300, 80);
        for (int i = 0; i < turns; ++i) {
            first.rotate(130, 105, false, false);
            second.rotate(330, 105, false, false);
        }
        // Two 50 x 60 images side by side, 210 apart... moved next to each other first.
        second.setX(first.getX() + 50);
        second.setY(first.getY() + 10);
        first.merge(&second);
        EXPECT_EQ(first.width(), 100) << turns;
        EXPECT_EQ(first.height(), 70) << turns;
        first.rotate(0, 0, false, false);
        EXPECT_EQ(first.width(), 70) << turns;
        EXPECT_EQ(first.height(), 100) << turns;
    }
}

// The list and the tree each hold a reference to a group; the merge takes neither, so the
// merged group lives until both have let go of it.
TEST_F(PieceGroupTest, AMergedGroupIsReleasedOnceByTheListAndOnceByTheTree) {
    PieceGroup& survivor = addGroup(1, 100, 80);
    PieceGroup* merged = &addGroup(2, 160, 80);
    ASSERT_EQ(merged->refCount(), 2);
    Holder<Piece> piece(merged->getFirstPiece());
    survivor.merge(merged);
    EXPECT_EQ(merged->refCount(), 2);
    groups.erase(groups.begin() + 1); // the play screen takes it out of its list
    EXPECT_EQ(merged->refCount(), 1);
    EXPECT_EQ(merged->getParent(), table.get());
    cleanUpNodeTree(table.get()); // the end of the frame
    EXPECT_EQ(table->childCount(), 1u);
    EXPECT_EQ(piece->getParent(), &survivor);
    EXPECT_EQ(piece->refCount(), 3); // the survivor's list, its tree and this test
}

TEST_F(PieceGroupTest, AHighlightTintsEveryPieceUnlessTheGroupIsPlaced) {
    PieceGroup& group = addGroup(1, 100, 80);
    group.merge(&addGroup(2, 160, 80));
    const auto redAtCentre = [&](std::size_t piece) {
        return (shownImage(*group.getPieces()[piece]).pixel(30, 25) >> 16) & 0xFFu;
    };
    const std::uint32_t plain = redAtCentre(1);
    ASSERT_NE(plain, 187u);
    group.highlight();
    EXPECT_TRUE(group.isHighlighted());
    EXPECT_EQ(redAtCentre(0), 187u);
    EXPECT_EQ(redAtCentre(1), 187u);
    // Placed while highlighted, it keeps the tint until it is taken off.
    group.setPlaced(true);
    EXPECT_EQ(redAtCentre(1), 187u);
    group.unhighlight();
    EXPECT_FALSE(group.isHighlighted());
    EXPECT_EQ(redAtCentre(1), plain);
    group.highlight();
    EXPECT_FALSE(group.isHighlighted());
    EXPECT_EQ(redAtCentre(1), plain);
}

TEST_F(PieceGroupTest, HitsAndCellsAreThoseOfItsPieces) {
    PieceGroup& group = addGroup(1, 100, 80);
    group.merge(&addGroup(2, 160, 80));
    // On the screen the images start at (140, 110) and (200, 110); opaque from 5 pixels in.
    EXPECT_TRUE(group.hitTest(146, 116));
    EXPECT_TRUE(group.hitTest(254, 154));
    EXPECT_FALSE(group.hitTest(142, 112));
    EXPECT_FALSE(group.hitTest(300, 116));
    // Cells of 40 x 30 at (150, 120) and (210, 120).
    EXPECT_TRUE(group.allInside(150, 120, 100, 30));
    EXPECT_FALSE(group.allInside(150, 120, 99, 30));
    EXPECT_FALSE(group.allInside(151, 120, 200, 30));
}

// Saying a group lies on its place plays the fit sound, every time it is said.
TEST_F(PieceGroupTest, EveryPlacementPlaysTheFitSound) {
    RecordingSoundDevice device;
    ScratchFolder scratch;
    SoundManager::create(0, 44100, 32);
    {
        writeWholeFile(scratch / "fits.wav", "RIFF fits");
        Holder<SoundSample> fits(new SoundSample());
        ASSERT_EQ(fits->load(nullptr, 0x130, (scratch / "fits.wav").string()), 0);
        widgettest::ResourceScope resources;
        resources.add("SOUNDFX_PIECE_PUTDOWN_FITS", "defaultSection", fits.get());
        PieceGroup& group = addGroup(1, 100, 80);
        group.setPlaced(true);
        EXPECT_TRUE(group.isPlaced());
        group.setPlaced(true);
        group.setPlaced(false);
        EXPECT_FALSE(group.isPlaced());
        ASSERT_EQ(device.plays().size(), 2u);
        for (const RecordingSoundDevice::Play& play : device.plays()) {
            EXPECT_EQ(play.volume, 255);
            EXPECT_EQ(play.pan, 128);
            EXPECT_FALSE(play.loop);
        }
    }
    SoundManager::releaseInstance();
}

} // namespace
