// The drawers' helps as the game ships them: each one's bubble must have a size to be drawn at,
// and its arrow must point at the corner where the classic screen puts the drawer it explains. The
// helps number their corners their own way (quarter turns from pointing up and right), unlike the
// drawers' corner numbers, so a help written with its drawer's number points elsewhere.

#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/jigsaw/widgets/Tray.h"
#include "platform/files/Paths.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

// Read before any test points the data folder at its scratch folder.
const std::string kShippedDialogs = readWholeFile(platform::dataFolder() / "dialogs.xml");

struct Direction {
    int dx;
    int dy;
    bool operator==(const Direction&) const = default;
};

void PrintTo(const Direction& direction, std::ostream* out) {
    *out << "(" << direction.dx << ", " << direction.dy << ")";
}

// Which way from the screen's middle a drawer's corner lies (y grows downwards).
Direction towardsCorner(int corner) {
    switch (corner) {
    case Tray::kBottomRight:
        return {1, 1};
    case Tray::kTopRight:
        return {1, -1};
    case Tray::kBottomLeft:
        return {-1, 1};
    default:
        return {-1, -1};
    }
}

int sign(float value) {
    return value > 0.001f ? 1 : value < -0.001f ? -1 : 0;
}

class ShippedDrawerHelpsTest : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        ASSERT_FALSE(kShippedDialogs.empty()) << "the game's dialogs.xml was read";
        writeWholeFile(scratch / "dialogs.xml", kShippedDialogs);
        DialogFactory::releaseInstance();
        DialogFactory::create("dialogs.xml");
        game = showScreen();
    }

    MainPuzzleScreen* game = nullptr;
};

TEST_F(ShippedDrawerHelpsTest, EachHelpHasABubbleAndItsArrowPointsAtItsDrawersCorner) {
    // Where the classic screen puts each drawer, and the help that explains it.
    struct Case {
        const char* help;
        int drawerCorner;
    };
    const Case cases[] = {{PuzzleScreen::kLeftHelp, Tray::kBottomLeft},
                          {PuzzleScreen::kRightHelp, Tray::kBottomRight},
                          {PuzzleScreen::kToolsHelp, Tray::kTopRight},
                          {PuzzleScreen::kPreviewHelp, Tray::kTopLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        Holder<ArrowHelp> help(asArrowHelp(game->getOrCreateComponent(c.help, false)));
        ASSERT_NE(help, nullptr);
        Sprite* arrow = help->getArrow();
        ASSERT_NE(arrow, nullptr);
        // The bubble picture is drawn at the help's own size: a help without one shows only
        // its text.
        EXPECT_GT(help->getWidth(), 0);
        EXPECT_GT(help->getHeight(), 0);
        const Direction corner = towardsCorner(c.drawerCorner);

        // The arrow's picture points up and right; it is turned counter-clockwise on the screen.
        const float turn = arrow->getRotation() + std::numbers::pi_v<float> / 4;
        EXPECT_EQ((Direction{sign(std::cos(turn)), sign(-std::sin(turn))}), corner)
            << "the arrow points that way";
        // And it stands on that side of its bubble (its middle, as placed in the bubble).
        EXPECT_EQ(sign(static_cast<float>(2 * arrow->getX() - help->getWidth())), corner.dx);
        EXPECT_EQ(sign(static_cast<float>(2 * arrow->getY() - help->getHeight())), corner.dy);
    }
}

} // namespace
