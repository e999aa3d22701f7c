/*
 * Checks a puzzle's thumbnail button: its click sound, its report when the pointer comes onto it,
 * and the named overlays that carry a text. The tests move the pointer by calling mouseMove and
 * count the reports through the user data given to the constructor. Overlay positions are compared
 * with values worked out from the picture's size.
 */
#include "game/shell/buttons/PuzzleThumbButton.h"

#include "framework/graphics/text/GlyphSet.h"
#include "framework/widgets/text/Label.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PuzzleThumbButtonTest : public shelltest::ShellScreenFixture {
protected:
    // The strip of 484 pixels holds four frames of 121, so the button covers 160 x 121 from (40,
    // 75). That puts (100, 100) on it and (10, 10) beside it.
    Holder<PuzzleThumbButton> makeThumbnail(WidgetCallback hover) {
        return Holder<PuzzleThumbButton>(new PuzzleThumbButton(
            40, 75, pixeltest::filledImage(160, 484, 0xFF806040u).get(), &hovers, nullptr, hover));
    }
    static void onHover(void* hovers, Sprite*) { ++*static_cast<int*>(hovers); }

    int hovers = 0;
};

TEST_F(PuzzleThumbButtonTest, ItClicksWithTheGameButtonClickAndTellsTheHoverOnce) {
    Holder<PuzzleThumbButton> thumbnail = makeThumbnail(&onHover);
    EXPECT_EQ(thumbnail->getClickSound(), "SOUNDFX_BUTTON_CLICK");
    EXPECT_EQ(thumbnail->getSoundSection(), "defaultSection");
    EXPECT_EQ(thumbnail->getHeight(), 121) << "a four-frame button";

    thumbnail->mouseMove(100, 100, 0);
    // A second move on the button is not a new arrival and must not count; only leaving and coming
    // back makes it two.
    thumbnail->mouseMove(101, 100, 0);
    EXPECT_EQ(hovers, 1);
    EXPECT_EQ(thumbnail->getState(), Button::kOver) << "and follows the pointer as a button";
    thumbnail->mouseMove(10, 10, 0);
    EXPECT_EQ(thumbnail->getState(), Button::kNormal);
    thumbnail->mouseMove(100, 100, 0);
    EXPECT_EQ(hovers, 2);

    // A null hover callback is allowed, and the pointer is still tracked.
    Holder<PuzzleThumbButton> quiet = makeThumbnail(nullptr);
    quiet->mouseMove(100, 100, 0);
    EXPECT_TRUE(quiet->isPointerOver());
}

// The play count stands on a small picture, its label a little above the picture's middle.
TEST_F(PuzzleThumbButtonTest, ATextOverlayHoldsALabelOnItsPicture) {
    Holder<PuzzleThumbButton> thumbnail = makeThumbnail(nullptr);
    Holder<MemoryBuffer32> numbers = pixeltest::filledImage(40, 30, 0xFF0000FFu);
    Label* label = thumbnail->addTextOverlay("puzzlessolved", 45, -10, numbers.get(), nullptr);
    ASSERT_NE(label, nullptr);
    Sprite* overlay = thumbnail->findOverlay("puzzlessolved");
    ASSERT_NE(overlay, nullptr);
    // The given place is the picture's top left corner and the overlay is anchored at its centre:
    // 45 + 40 / 2 = 65 and -10 + 30 / 2 = 5.
    EXPECT_EQ(overlay->getX(), 65);
    EXPECT_EQ(overlay->getY(), 5);
    EXPECT_EQ(label->getParent(), overlay);
    EXPECT_EQ(label->getY(), -5);
    EXPECT_EQ(label->getAnchorType(), Sprite::kCenter);
    EXPECT_EQ(thumbnail->findTextOverlay("puzzlessolved"), label);

    // Removal marks the overlay and frees its name at once, but the object still exists here, so
    // the pointer can be asked.
    thumbnail->removeOverlay("puzzlessolved");
    EXPECT_TRUE(overlay->isRemoved());
    EXPECT_EQ(thumbnail->findTextOverlay("puzzlessolved"), nullptr);
}

} // namespace
