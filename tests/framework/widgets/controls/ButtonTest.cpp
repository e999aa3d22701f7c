/*
 * Drives a button with pointer calls and checks the strip frame it shows, whether it consumes the
 * input, which sounds play and when its callback fires. The fixture adds the picture and sounds as
 * resources first, then makes buttons from definition text that names them; the callback writes
 * into a record the fixture owns. The mask tests check how a second image narrows the clickable
 * box by its blue channel. Other buttons are built directly through the constructor, which needs
 * no definition.
 */
#include "framework/widgets/controls/Button.h"

#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetSounds.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;
using Names = std::vector<std::string>;

// Passed as the mouse button state to mean that the button is down; the tests pass 0 when it is
// up.
constexpr int kHeld = 0x1;

struct Fired {
    int count = 0;
    void* userData = nullptr;
    Sprite* widget = nullptr;
};

// The record is itself the user data, so the callback needs no global state. Storing the pointer
// it received lets a test prove that the button passed the user data on unchanged.
void recordFire(void* fired, Sprite* widget) {
    auto& record = *static_cast<Fired*>(fired);
    ++record.count;
    record.userData = fired;
    record.widget = widget;
}

// A 100 x 40 button at (100, 50) from a 100 x 160 strip, with an over and a click sound.
class ButtonTest : public testing::Test {
protected:
    ButtonTest() {
        sounds.add(resources, "over", "sounds");
        sounds.add(resources, "click", "sounds");
        // The strip holds four frames one above the other, so its height of 160 gives a button 40
        // high.
        resources.add("strip", "pictures", filledImage(100, 160, 0xFF808080).get());
    }

    // The extra attributes are pasted into the tag as they stand, so they must be written as XML
    // attributes, such as enabled="false".
    Holder<Button> make(const std::string& attributes = "") {
        Holder<Button> button = widgettest::makeFromText<Button>(
            R"(<Button id="b" x="100" y="50" image="strip" section="pictures" clicksound="click"
                oversound="over" soundsection="sounds" )" +
                attributes + "/>",
            "b");
        button->setCallback(&fired, &recordFire);
        return button;
    }

    // The order of these members matters: they are destroyed in reverse, so the resources holding
    // the samples go before the sound device that made them.
    widgettest::WidgetSounds sounds;
    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
    Fired fired;
};

TEST_F(ButtonTest, TheImageIsAStripOfFourFramesShownByState) {
    Holder<Button> button = make();
    EXPECT_EQ(button->getWidth(), 100);
    EXPECT_EQ(button->getHeight(), 40);
    EXPECT_EQ(button->getFrameCount(), 4);
    EXPECT_EQ(button->getWrapStyle(), AnimatedNode::kWrapSwitch);
    EXPECT_EQ(*button->getFrameRect(), (Rect{0, 0, 100, 40}));
    // The press lands inside the box and selects frame 2, whose top edge in the strip is 2 * 40 =
    // 80.
    button->leftDown(150, 70, kHeld, false);
    EXPECT_EQ(*button->getFrameRect(), (Rect{0, 80, 100, 40}));

    // Disabled by its definition, it shows the last frame from the start, whatever its state.
    Holder<Button> disabled = make(R"(enabled="false")");
    EXPECT_EQ(*disabled->getFrameRect(), (Rect{0, 120, 100, 40}));
    // While the button is disabled, a new state is remembered but not shown; enabling the button
    // then brings up the over frame without another pointer event.
    disabled->setState(Button::kOver);
    EXPECT_EQ(disabled->getCurrentFrame(), Button::kDisabledFrame);
    disabled->setButtonEnabled(true);
    EXPECT_EQ(disabled->getCurrentFrame(), Button::kOver);
}

enum class Input { Move, HeldMove, Press, Release };

struct Step {
    Input input;
    bool onButton;
    // The frame expected after the step: 0 is normal, 1 over, 2 pressed and 3 disabled.
    int frame;
    bool consumed; // not looked at for moves
};

struct SequenceCase {
    const char* name;
    bool enabled;
    std::vector<Step> steps;
    int fired;
    Names sounds;
};

TEST_F(ButtonTest, PointerSequences) {
    // The last case in steps: the press plays the click; moving on from the pressed state shows
    // the over frame silently; leaving returns to normal; coming back plays the over sound; moving
    // again within the button adds nothing. That leaves click, then over.
    const SequenceCase cases[] = {
        {"a click",
         true,
         {{Input::Move, true, 1, false},
          {Input::Press, true, 2, true},
          {Input::Release, true, 0, true}},
         1,
         {"over", "click"}},
        // Leaving with the button held shows the over frame; coming back presses again, and
        // the release still fires. Coming back plays no over sound.
        {"leave and return held",
         true,
         {{Input::Press, true, 2, true},
          {Input::HeldMove, false, 1, false},
          {Input::HeldMove, true, 2, false},
          {Input::Release, true, 0, true}},
         1,
         {"click"}},
        {"a release off the button cancels",
         true,
         {{Input::Press, true, 2, true},
          {Input::HeldMove, false, 1, false},
          {Input::Release, false, 0, false}},
         0,
         {"click"}},
        // A press that began elsewhere is not taken over by dragging onto the button.
        {"dragged on from elsewhere",
         true,
         {{Input::HeldMove, true, 0, false}, {Input::Release, true, 1, false}},
         0,
         {}},
        // Disabled: the press is taken and its sound plays, but the release fires nothing.
        {"disabled",
         false,
         {{Input::Move, true, 3, false},
          {Input::Press, true, 3, true},
          {Input::Release, true, 3, false},
          {Input::Move, false, 3, false}},
         0,
         {"over", "click"}},
        // The over sound greets a pointer coming from the normal state only.
        {"over sound from normal only",
         true,
         {{Input::Press, true, 2, true},
          {Input::Move, true, 1, false},
          {Input::Move, false, 0, false},
          {Input::Move, true, 1, false},
          {Input::Move, true, 1, false}},
         0,
         {"click", "over"}},
    };
    for (const SequenceCase& test : cases) {
        SCOPED_TRACE(test.name);
        Holder<Button> button = make();
        button->setButtonEnabled(test.enabled);
        // The record is reset in place because the cases share it and the button already holds its
        // address.
        fired = {};
        // The device's list of plays grows across the cases, so the count so far marks where this
        // case's own sounds begin.
        const std::size_t playedBefore = sounds.played().size();
        for (std::size_t i = 0; i < test.steps.size(); ++i) {
            const Step& step = test.steps[i];
            // The button covers x from 100 to 199 and y from 50 to 89, so (150, 70) is inside it
            // and (50, 20) is outside on both axes.
            const int x = step.onButton ? 150 : 50;
            const int y = step.onButton ? 70 : 20;
            bool consumed = false;
            switch (step.input) {
            case Input::Move:
                button->mouseMove(x, y, 0);
                break;
            case Input::HeldMove:
                button->mouseMove(x, y, kHeld);
                break;
            case Input::Press:
                consumed = button->leftDown(x, y, kHeld, false);
                break;
            case Input::Release:
                consumed = button->leftUp(x, y, 0);
                break;
            }
            EXPECT_EQ(button->getCurrentFrame(), step.frame) << "step " << i;
            if (step.input == Input::Press || step.input == Input::Release) {
                EXPECT_EQ(consumed, step.consumed) << "step " << i;
            }
        }
        EXPECT_EQ(fired.count, test.fired);
        const Names all = sounds.played();
        EXPECT_EQ(Names(all.begin() + static_cast<std::ptrdiff_t>(playedBefore), all.end()),
                  test.sounds);
    }
}

TEST_F(ButtonTest, SoundsPlayOnceCentredAtTheSamplesOwnVolume) {
    Holder<Button> button = make();
    button->leftDown(150, 70, kHeld, false);
    // Stops the test here if nothing played, since front() on an empty list is undefined.
    ASSERT_EQ(sounds.device().plays().size(), 1u);
    const RecordingSoundDevice::Play& play = sounds.device().plays().front();
    EXPECT_EQ(play.volume, 255);
    EXPECT_EQ(play.pan, 128);
    EXPECT_FALSE(play.loop);

    // A sound the section does not hold plays nothing.
    button->setClickSound("missing");
    button->leftDown(150, 70, kHeld, false);
    EXPECT_EQ(sounds.device().plays().size(), 1u);
}

// The mask is filled with one colour, then a single pixel at (solidX, solidY) is overwritten. The
// pointer position is relative to the button's top left corner.
struct MaskCase {
    const char* name;
    int maskWidth;
    int maskHeight;
    std::uint32_t fill;
    int solidX;
    int solidY;
    std::uint32_t solid;
    int localX;
    int localY;
    bool hit;
};

TEST_F(ButtonTest, TheHitMaskShapesTheBox) {
    constexpr std::uint32_t kHole = 0xFF000080; // blue 128: the threshold itself
    constexpr std::uint32_t kSolid = 0xFF000081;
    // The mask pixel looked up is localY * 4 + localX. A 4 x 2 mask has pixels 0 to 7, so (3, 1)
    // reads the last one, while (0, 2) gives 8 and (3, 3) gives 15, both past the end and no hit.
    // At (4, 0) the index 4 would fall on a solid pixel of the 8 x 8 mask, so it is the button's
    // box that rejects it.
    const MaskCase cases[] = {
        {"blue above 128 is solid", 4, 4, kHole, 2, 1, kSolid, 2, 1, true},
        {"blue 128 is a hole", 4, 4, kHole, 2, 1, kHole, 2, 1, false},
        {"only the blue channel counts", 4, 4, kHole, 2, 1, 0xFFFFFF80, 2, 1, false},
        {"alpha does not count", 4, 4, kHole, 2, 1, 0x00000081, 2, 1, true},
        // Rows of the button's width: (1, 1) of a 4-wide button is pixel 5 of the mask.
        {"read with the button's width as row length", 8, 2, kHole, 5, 0, kSolid, 1, 1, true},
        {"the last pixel of a smaller mask", 4, 2, kSolid, 0, 0, kSolid, 3, 1, true},
        {"past the end of a smaller mask", 4, 2, kSolid, 0, 0, kSolid, 0, 2, false},
        {"the bottom corner past a smaller mask", 4, 2, kSolid, 0, 0, kSolid, 3, 3, false},
        {"a pointer at the button's width", 8, 8, kSolid, 0, 0, kSolid, 4, 0, false},
        {"a pointer at the button's height", 8, 8, kSolid, 0, 0, kSolid, 0, 4, false},
    };
    // A 4 x 16 strip makes a 4 x 4 button.
    Holder<MemoryBuffer32> strip = filledImage(4, 16, 0xFFFFFFFF);
    for (const MaskCase& test : cases) {
        Holder<MemoryBuffer32> mask = filledImage(test.maskWidth, test.maskHeight, test.fill);
        mask->pixel(test.solidX, test.solidY) = test.solid;
        // Placing the button away from the origin shows that hitTest takes its parent's
        // coordinates and subtracts the button's position before reading the mask.
        Holder<Button> button(new Button(10, 20, strip.get(), nullptr, nullptr));
        button->setHitMask(mask.get());
        EXPECT_EQ(button->hitTest(10 + test.localX, 20 + test.localY), test.hit) << test.name;
    }
}

TEST_F(ButtonTest, TheHitMaskComesFromTheDefinitionsSection) {
    Holder<MemoryBuffer32> mask = filledImage(100, 40, 0xFF0000FF);
    // One hole at (10, 5) in an otherwise solid mask; with the button at (100, 50) the pointer
    // meets it at (110, 55).
    mask->pixel(10, 5) = 0xFF000000;
    // Added before the button is made, so that the name can be found in the definition's section.
    resources.add("mask", "pictures", mask.get());
    Holder<Button> button = make(R"(hitmask="mask")");
    EXPECT_EQ(button->getHitMask(), mask.get());
    EXPECT_TRUE(button->hitTest(100, 50));
    EXPECT_FALSE(button->hitTest(110, 55));
    // The press goes through the mask too.
    EXPECT_FALSE(button->leftDown(110, 55, kHeld, false));
}

TEST_F(ButtonTest, MadeInCode) {
    Holder<MemoryBuffer32> strip = filledImage(30, 40, 0xFFFFFFFF);
    Holder<Button> button(new Button(5, 6, strip.get(), &fired, &recordFire));
    EXPECT_EQ(button->getX(), 5);
    EXPECT_EQ(button->getWidth(), 30);
    EXPECT_EQ(button->getHeight(), 10);
    EXPECT_EQ(*button->getFrameRect(), (Rect{0, 0, 30, 10}));
    button->leftDown(5, 6, kHeld, false);
    // The release is on the button's last pixel: 5 + 30 - 1 = 34 across and 6 + 10 - 1 = 15 down.
    EXPECT_TRUE(button->leftUp(34, 15, 0));
    EXPECT_EQ(fired.count, 1);
    EXPECT_EQ(fired.userData, &fired);
    EXPECT_EQ(fired.widget, button.get());

    // A new image starts at its first frame; the disabled look follows at the next change.
    button->setButtonEnabled(false);
    ASSERT_EQ(button->getCurrentFrame(), Button::kDisabledFrame);
    button->setImage(strip.get());
    EXPECT_EQ(button->getCurrentFrame(), Button::kDisabledFrame) << "the same image is kept";
    Holder<MemoryBuffer32> other = filledImage(20, 80, 0xFFFFFFFF);
    // The frames of the 20 x 80 strip are 20 high. The button shows frame 0 although it is still
    // disabled, until showState turns the normal state into the disabled frame at 3 * 20 = 60.
    button->setImage(other.get());
    EXPECT_EQ(*button->getFrameRect(), (Rect{0, 0, 20, 20}));
    button->showState(Button::kNormal);
    EXPECT_EQ(*button->getFrameRect(), (Rect{0, 60, 20, 20}));

    // Without an image the button is 0 x 0 and never hit; without a callback firing is quiet.
    Holder<Button> bare(new Button(5, 6, nullptr, nullptr, nullptr));
    EXPECT_EQ(bare->getWidth(), 0);
    EXPECT_FALSE(bare->leftDown(5, 6, kHeld, false));
    Holder<Button> silent(new Button(0, 0, strip.get(), nullptr, nullptr));
    silent->leftDown(1, 1, kHeld, false);
    // The release is consumed even though there is no callback to run.
    EXPECT_TRUE(silent->leftUp(1, 1, 0));
}

} // namespace
