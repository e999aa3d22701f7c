#include "game/jigsaw/pieces/Piece.h"

#include "framework/core/nodes/GameNode.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "platform/system/Log.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/game/jigsaw/pieces/PieceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using piecetest::makePiece;
using piecetest::shownImage;
using pixeltest::pixelsOf;

// A 100 x 90 cell at (20, 10) of a 140 x 130 image, opaque over the cell and a little beyond.
constexpr Rect kCell{20, 10, 100, 90};
constexpr Rect kOpaque{12, 4, 118, 110};

Holder<Piece> cellPiece(int id = 0) {
    return makePiece(id, 140, 130, kCell, kOpaque);
}

// The piece turned a quarter clockwise the way its group turns it, without moving it.
void turnInPlace(Piece& piece) {
    Holder<MemoryBuffer32> turned(rotate90(piece.getBaseImage(), 1));
    piece.setBaseImage(turned.get());
    piece.setRotation((piece.getQuarterTurns() + 1) % 4);
    piece.updateImage(true);
}

TEST(Piece, StartsUnturnedAndShowsItsWholeImage) {
    Holder<Piece> piece = cellPiece();
    EXPECT_EQ(piece->getId(), 0);
    EXPECT_FALSE(piece->isBorder());
    EXPECT_FALSE(piece->isDecoy());
    EXPECT_EQ(piece->getRegionKey().value, 0u);
    EXPECT_EQ(piece->getQuarterTurns(), 0);
    EXPECT_EQ(piece->getImageWidth(), 140);
    EXPECT_EQ(piece->getImageHeight(), 130);
    EXPECT_EQ(piece->getWidth(), 140);
    EXPECT_EQ(piece->getHeight(), 130);
    EXPECT_EQ(piece->getFrameRect(), (Rect{0, 0, 140, 130}));
    EXPECT_NE(piece->getImage(), piece->getBaseImage());
}

// m = max(trunc(0.15 x 100), trunc(0.15 x 90)) = max(15, 13).
TEST(Piece, TheSnapMarginIsAShareOfTheLargerSide) {
    Holder<Piece> piece = cellPiece();
    EXPECT_EQ(piece->getOuterRect(), (Rect{-15, -15, 130, 120}));
    EXPECT_EQ(piece->getSnapTolerance(), 45);
}

TEST(Piece, TheCellTurnsWithTheImage) {
    Holder<Piece> piece = cellPiece();
    const Rect expected[] = {
        {20, 10, 100, 90},
        {30, 20, 90, 100},
        {20, 30, 100, 90},
        {10, 20, 90, 100},
    };
    for (int turns = 0; turns < 4; ++turns) {
        piece->setRotation(turns);
        EXPECT_EQ(piece->rotatedCellRect(), expected[turns]) << turns;
    }
}

TEST(Piece, TheCellIsInsideARectangleThatHoldsItEdgesIncluded) {
    Holder<GameNode> group(new GameNode());
    group->setX(300);
    group->setY(200);
    Holder<Piece> piece = cellPiece();
    group->addChild(piece.get());
    piece->setX(5);
    piece->setY(-4);
    // The cell lies at (325, 206) to (425, 296) on the screen.
    EXPECT_TRUE(piece->cellInside(325, 206, 100, 90));
    EXPECT_TRUE(piece->cellInside(0, 0, 800, 600));
    EXPECT_FALSE(piece->cellInside(326, 206, 100, 90));
    EXPECT_FALSE(piece->cellInside(325, 207, 100, 90));
    EXPECT_FALSE(piece->cellInside(325, 206, 99, 90));
    EXPECT_FALSE(piece->cellInside(325, 206, 100, 89));
    group->releaseChildren();
}

// The shading lights the shape's top-left edges and shades its bottom-right ones as the
// player sees them, at every turn: over the opaque pixels, those made lighter lie above and
// to the left of those made darker. Four turns give back the first image.
TEST(Piece, EveryTurnIsLitFromTheTopLeftAndFourTurnsGiveBackTheImage) {
    Holder<Piece> piece = cellPiece();
    const std::vector<std::uint32_t> first = pixelsOf(shownImage(*piece));
    const auto brightness = [](std::uint32_t pixel) {
        return static_cast<int>((pixel >> 16) & 0xFF) + static_cast<int>((pixel >> 8) & 0xFF) +
               static_cast<int>(pixel & 0xFF);
    };
    for (int turn = 0; turn <= 4; ++turn) {
        if (turn > 0) {
            turnInPlace(*piece);
        }
        const MemoryBuffer32& shown = shownImage(*piece);
        const MemoryBuffer32& base = *piece->getBaseImage();
        ASSERT_EQ(shown.getWidth(), turn % 2 == 1 ? 130 : 140);
        struct Centroid {
            double x = 0, y = 0;
            int count = 0;
        } lit, shaded;
        for (int y = 0; y < shown.getHeight(); ++y) {
            for (int x = 0; x < shown.getWidth(); ++x) {
                if (shown.pixel(x, y) >> 24 != 0xFF) {
                    continue;
                }
                const int change = brightness(shown.pixel(x, y)) - brightness(base.pixel(x, y));
                Centroid& c = change > 0 ? lit : shaded;
                if (change != 0) {
                    c.x += x;
                    c.y += y;
                    ++c.count;
                }
            }
        }
        ASSERT_GT(lit.count, 0) << turn;
        ASSERT_GT(shaded.count, 0) << turn;
        EXPECT_LT(lit.x / lit.count, shaded.x / shaded.count) << "turn " << turn;
        EXPECT_LT(lit.y / lit.count, shaded.y / shaded.count) << "turn " << turn;
    }
    EXPECT_EQ(piece->getQuarterTurns(), 0);
    EXPECT_EQ(pixelsOf(shownImage(*piece)), first);
}

TEST(Piece, AHighlightTintsTheShownImageUntilItIsRefreshed) {
    Holder<Piece> piece = cellPiece();
    const std::vector<std::uint32_t> plain = pixelsOf(shownImage(*piece));
    const std::vector<std::uint32_t> base = pixelsOf(*piece->getBaseImage());
    piece->highlight();
    const MemoryBuffer32& tinted = shownImage(*piece);
    EXPECT_TRUE(tinted.isChanged());
    EXPECT_TRUE(piece->isDirty());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const std::uint32_t pixel =
            tinted.pixel(static_cast<int>(i % 140), static_cast<int>(i / 140));
        ASSERT_EQ(pixel, (plain[i] & 0xFF00FFFFu) | 187u << 16) << i;
    }
    EXPECT_EQ(pixelsOf(*piece->getBaseImage()), base);
    piece->refreshImage();
    EXPECT_EQ(pixelsOf(shownImage(*piece)), plain);
}

class PieceHitTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        parent->setX(200);
        parent->setY(100);
        parent->addChild(piece.get());
        piece->setX(10);
        piece->setY(20);
    }
    void TearDown() override {
        parent->releaseChildren();
        platform::setLogSink({});
    }

    // Sets the alpha of the shown image at image pixel (x, y).
    void setAlpha(int x, int y, std::uint32_t alpha) {
        std::uint32_t& pixel = static_cast<MemoryBuffer32*>(piece->getImage())->pixel(x, y);
        pixel = (pixel & 0x00FFFFFFu) | alpha << 24;
    }

    Holder<GameNode> parent{new GameNode()};
    Holder<Piece> piece = cellPiece();
    std::vector<std::string> log;
};

// The image's top-left corner lies at (210, 120) on the screen.
TEST_F(PieceHitTest, OnlyPixelsMoreOpaqueThan153AreHit) {
    const struct {
        int x, y;
        std::uint32_t alpha;
        bool hit;
    } cases[] = {
        {50, 50, 153, false}, {50, 50, 154, true}, {50, 50, 0, false},
        {50, 50, 255, true},  {0, 0, 255, true},   {139, 129, 255, true},
    };
    for (const auto& c : cases) {
        setAlpha(c.x, c.y, c.alpha);
        EXPECT_EQ(piece->hitTestPixel(210 + c.x, 120 + c.y), c.hit) << c.x << ", " << c.alpha;
    }
}

TEST_F(PieceHitTest, PointsOffTheImageAreMissesEvenNextToOpaquePixels) {
    for (int y : {0, 129}) {
        for (int x : {0, 139}) {
            setAlpha(x, y, 255);
        }
    }
    // One past the right and bottom edges, one before the left and top.
    EXPECT_FALSE(piece->hitTestPixel(210 + 140, 120 + 50));
    EXPECT_FALSE(piece->hitTestPixel(210 + 50, 120 + 130));
    EXPECT_FALSE(piece->hitTestPixel(209, 120));
    EXPECT_FALSE(piece->hitTestPixel(210, 119));
    EXPECT_TRUE(piece->hitTestPixel(210, 120));
}

// A piece whose image has no pixels to read lets the pointer through and says so once, rather
// than stopping the game on every move of the pointer.
TEST_F(PieceHitTest, WithoutPixelDataThePointerPassesThroughAndItIsLoggedOnce) {
    Holder<MemoryBuffer16> unreadable(createBuffer16(140, 130));
    piece->setImage(unreadable.get());
    EXPECT_FALSE(piece->hitTestPixel(260, 170));
    EXPECT_FALSE(piece->hitTestPixel(261, 171));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no pixel data"), std::string::npos) << log[0];
    piece->setImage(nullptr);
    EXPECT_FALSE(piece->hitTestPixel(260, 170));
    EXPECT_EQ(log.size(), 1u);
}

} // namespace
