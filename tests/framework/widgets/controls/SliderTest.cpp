#include "framework/widgets/controls/Slider.h"

#include "framework/core/input/InputListenerGroup.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/controls/Button.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;

constexpr int kHeld = 0x1;

struct Changes {
    int count = 0;
    std::vector<float> values;
};

void recordChange(void* changes, Sprite* widget) {
    auto& record = *static_cast<Changes*>(changes);
    ++record.count;
    record.values.push_back(static_cast<Slider*>(widget)->getValue());
}

const char* const kKnob = R"(<Button id="button" image="knob" section="pictures"/>)";
const char* const kStepButtons = R"(<Button id="incbutton" image="step" section="pictures"/>
    <Button id="decbutton" image="step" section="pictures"/>)";

// A slider's track: its image, orientation, range and margins.
struct Track {
    const char* image;
    bool vertical;
    float minimum;
    float maximum;
    int offset1;
    int offset2;
};

constexpr Track kUnitTrack{"track", false, 0, 1, 0, 0};

// Sliders at (50, 100) on a 200 x 20 track ("track"), a 20 x 200 one ("tall") or one no longer
// than the knob ("short"), with a 20 x 20 knob and 16 x 16 step buttons.
class SliderTest : public testing::Test {
protected:
    SliderTest() {
        resources.add("track", "pictures", filledImage(200, 20, 0xFF404040).get());
        resources.add("tall", "pictures", filledImage(20, 200, 0xFF404040).get());
        resources.add("short", "pictures", filledImage(20, 20, 0xFF404040).get());
        resources.add("knob", "pictures", filledImage(20, 80, 0xFFFFFFFF).get());
        resources.add("step", "pictures", filledImage(16, 64, 0xFF808080).get());
    }

    Holder<Slider> make(const std::string& attributes, const std::string& parts = kKnob) {
        Holder<Slider> slider = widgettest::makeFromText<Slider>(
            R"(<Slider id="s" x="50" y="100" section="pictures" )" + attributes + ">" + parts +
                "</Slider>",
            "s");
        slider->setCallback(&changes, &recordChange);
        return slider;
    }
    // A slider with a knob on `track`, its range and margins set by the owner.
    Holder<Slider> makeOn(const Track& track);
    Holder<Slider> horizontal(const std::string& parts = kKnob) {
        return make(R"(image="track")", parts);
    }

    // The knob's place along the slider's axis, in the slider's own coordinates.
    static int knobPlace(const Slider& slider) {
        return slider.isVertical() ? slider.getKnob()->getY() : slider.getKnob()->getX();
    }

    static void click(Button& button) {
        const int x = button.getAbsoluteX() - static_cast<int>(button.getAnchorPoint().x) + 1;
        const int y = button.getAbsoluteY() - static_cast<int>(button.getAnchorPoint().y) + 1;
        button.leftDown(x, y, kHeld, false);
        button.leftUp(x, y, 0);
    }

    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
    Changes changes;
};

Holder<Slider> SliderTest::makeOn(const Track& track) {
    Holder<Slider> slider = make(std::string("image=\"") + track.image + "\" vertical=\"" +
                                 (track.vertical ? "true" : "false") + "\"");
    slider->setMinimum(track.minimum);
    slider->setMaximum(track.maximum);
    slider->setOffsets(track.offset1, track.offset2);
    return slider;
}

struct PlaceCase {
    const char* name;
    Track track;
    float value;
    int place;
};

TEST_F(SliderTest, TheKnobShowsTheValue) {
    const PlaceCase cases[] = {
        {"start", kUnitTrack, 0.0f, 10},
        {"middle", kUnitTrack, 0.5f, 100},
        {"end", kUnitTrack, 1.0f, 190},
        {"another range", {"track", false, 0, 255, 0, 0}, 127.5f, 100},
        {"a falling range", {"track", false, 1, 0, 0, 0}, 0.25f, 145},
        // The margins keep the knob off the track's ends: 10 + 10 + 0.5 x 140.
        {"margins", {"track", false, 0, 1, 10, 30}, 0.5f, 90},
        {"margins at the end", {"track", false, 0, 1, 10, 30}, 1.0f, 160},
        // Outside the range the knob stops at the end the value passed; below the minimum it
        // must not show the value mirrored above it.
        {"below the minimum", kUnitTrack, -0.5f, 10},
        {"above the maximum", kUnitTrack, 2.0f, 190},
        // Nothing to divide by: the knob stays at the start.
        {"an empty range", {"track", false, 1, 1, 0, 0}, 1.0f, 10},
        {"a track no longer than the knob", {"short", false, 0, 1, 0, 0}, 0.75f, 10},
        {"vertical", {"tall", true, 0, 1, 0, 0}, 0.25f, 55},
    };
    for (const PlaceCase& test : cases) {
        Holder<Slider> slider = makeOn(test.track);
        slider->setValue(test.value);
        EXPECT_EQ(knobPlace(*slider), test.place) << test.name;
        EXPECT_EQ(slider->getValue(), test.value) << test.name << ": the value is kept as given";
        EXPECT_EQ(changes.count, 0) << "setting the value calls nothing";
    }
}

struct PressCase {
    const char* name;
    Track track;
    int pointer; // along the axis, from the slider's position
    float value;
    int place;
};

TEST_F(SliderTest, APressOnTheTrackMovesTheKnobThereAndSetsTheValue) {
    const PressCase cases[] = {
        {"on the track", kUnitTrack, 150, 140.0f / 180.0f, 150},
        {"past the track's end", kUnitTrack, 197, 1.0f, 190},
        {"another range", {"track", false, 2, 4, 0, 0}, 100, 3.0f, 100},
        {"margins", {"track", false, 0, 1, 10, 30}, 100, 80.0f / 140.0f, 100},
        {"vertical", {"tall", true, 0, 1, 0, 0}, 55, 0.25f, 55},
        // Margins that leave the knob no room: the only value is the minimum.
        {"no room to move", {"track", false, 5, 9, 90, 90}, 150, 5.0f, 100},
        {"an empty range", {"track", false, 7, 7, 0, 0}, 150, 7.0f, 150},
    };
    for (const PressCase& test : cases) {
        Holder<Slider> slider = makeOn(test.track);
        slider->setValue(test.track.minimum);
        // Off the knob, which starts at the track's start.
        const int x = test.track.vertical ? 52 : 50 + test.pointer;
        const int y = test.track.vertical ? 100 + test.pointer : 102;
        changes = {};
        EXPECT_TRUE(slider->leftDown(x, y, kHeld, false)) << test.name;
        EXPECT_FLOAT_EQ(slider->getValue(), test.value) << test.name;
        EXPECT_EQ(knobPlace(*slider), test.place) << test.name;
        EXPECT_EQ(changes.count, 1) << test.name;
        EXPECT_EQ(slider->getKnob()->getState(), Button::kPressed) << test.name;
    }
}

TEST_F(SliderTest, TheKnobIsDraggedUntilTheRelease) {
    Holder<Slider> slider = horizontal();
    slider->setValue(0.5f);
    // A press on the knob takes it without moving it.
    EXPECT_TRUE(slider->leftDown(150, 105, kHeld, false));
    EXPECT_EQ(changes.count, 0);
    slider->mouseMove(230, 300, kHeld);
    EXPECT_EQ(knobPlace(*slider), 180);
    slider->mouseMove(500, 300, kHeld);
    EXPECT_EQ(knobPlace(*slider), 190) << "held inside the track";
    EXPECT_EQ(changes.values, (std::vector<float>{170.0f / 180.0f, 1.0f}));

    // Released off the knob and off the slider: not taken, and the drag is over.
    EXPECT_FALSE(slider->leftUp(500, 300, 0));
    EXPECT_EQ(slider->getKnob()->getState(), Button::kNormal);
    slider->mouseMove(60, 105, 0);
    EXPECT_EQ(changes.count, 2);

    // Released on the knob: taken, and the knob is left under the pointer.
    slider->leftDown(240, 105, kHeld, false);
    EXPECT_TRUE(slider->leftUp(240, 105, 0));
    EXPECT_EQ(slider->getKnob()->getState(), Button::kOver);
}

TEST_F(SliderTest, ADisabledSliderTakesPressesButChangesNothing) {
    Holder<Slider> slider =
        make(R"(image="track" enabled="false")", std::string(kKnob) + kStepButtons);
    for (Button* button :
         {slider->getKnob(), slider->getIncrementButton(), slider->getDecrementButton()}) {
        EXPECT_FALSE(button->isButtonEnabled());
    }
    EXPECT_TRUE(slider->leftDown(150, 105, kHeld, false));
    slider->mouseMove(200, 105, kHeld);
    click(*slider->getIncrementButton());
    EXPECT_EQ(slider->getValue(), 0.0f);
    EXPECT_EQ(changes.count, 0);
    EXPECT_FALSE(slider->leftDown(40, 105, kHeld, false)) << "off the slider";
}

TEST_F(SliderTest, StepButtonsMoveByATenthAndStopAtTheEnds) {
    Holder<Slider> slider = horizontal(std::string(kKnob) + kStepButtons);
    slider->setMaximum(255.0f);
    slider->setValue(0.0f);
    std::vector<float> expected;
    for (int step = 1; step <= 10; ++step) {
        expected.push_back(25.5f * static_cast<float>(step));
    }
    expected.push_back(255.0f);
    for (int step = 0; step < 11; ++step) {
        click(*slider->getIncrementButton());
    }
    EXPECT_EQ(changes.values, expected);
    EXPECT_EQ(knobPlace(*slider), 190);

    changes = {};
    slider->setValue(30.0f);
    click(*slider->getDecrementButton());
    click(*slider->getDecrementButton());
    EXPECT_EQ(changes.values, (std::vector<float>{4.5f, 0.0f}));
}

TEST_F(SliderTest, StepButtonsSitJustOutsideTheTrack) {
    Holder<Slider> slider = horizontal(std::string(kKnob) + kStepButtons);
    const Button& decrement = *slider->getDecrementButton();
    const Button& increment = *slider->getIncrementButton();
    // Left of the track's start and right of its end, centred on its height.
    EXPECT_TRUE(decrement.hitTest(34, 102));
    EXPECT_FALSE(decrement.hitTest(50, 110));
    EXPECT_TRUE(increment.hitTest(250, 117));
    EXPECT_FALSE(increment.hitTest(249, 110));

    // Above and below a vertical track; the knob goes to the middle until the next value.
    slider->setVertical(true);
    EXPECT_EQ(decrement.getAnchorType(), Sprite::kBottom);
    EXPECT_EQ(decrement.getX(), 100);
    EXPECT_EQ(decrement.getY(), 0);
    EXPECT_EQ(increment.getAnchorType(), Sprite::kTop);
    EXPECT_EQ(increment.getY(), 20);
    EXPECT_EQ(slider->getKnob()->getX(), 100);
    EXPECT_EQ(slider->getKnob()->getY(), 10);
}

TEST_F(SliderTest, TheDefinitionSetsUpTheSlider) {
    Holder<Slider> slider =
        make(R"(image="track" width="30" height="30" minvalue="-1.5" maxvalue="2.5" offset1="4"
                offset2="6")");
    EXPECT_EQ(slider->getWidth(), 200) << "the image's size wins";
    EXPECT_EQ(slider->getHeight(), 20);
    EXPECT_EQ(slider->getMinimum(), -1.5f);
    EXPECT_EQ(slider->getMaximum(), 2.5f);
    EXPECT_EQ(slider->getOffset1(), 4);
    EXPECT_EQ(slider->getOffset2(), 6);
    Button& knob = *slider->getKnob();
    EXPECT_EQ(knob.getParent(), slider.get());
    EXPECT_EQ(knob.getAnchorType(), Sprite::kCenter);
    // Placed for value 0 before the range and the margins were read...
    EXPECT_EQ(knob.getX(), 10);
    EXPECT_EQ(knob.getY(), 10);
    // ...which the first value the owner sets takes up: 4 + 10 + 0.375 x 170.
    slider->setValue(0.0f);
    EXPECT_EQ(knob.getX(), 78);

    // Without an image the slider has no size, whatever the definition says.
    EXPECT_EQ(make(R"(width="30" height="30")")->getWidth(), 0);
}

TEST_F(SliderTest, WithoutAKnobNothingIsPlaced) {
    Holder<Slider> slider = horizontal(kStepButtons);
    EXPECT_EQ(slider->getKnob(), nullptr);
    slider->setValue(0.5f);
    slider->setVertical(false);
    slider->setMinimum(0.25f);
    EXPECT_TRUE(slider->leftDown(150, 105, kHeld, false));
    slider->mouseMove(160, 105, kHeld);
    EXPECT_TRUE(slider->leftUp(160, 105, 0));
    EXPECT_EQ(slider->getValue(), 0.5f);
    EXPECT_EQ(changes.count, 0);
    // The step buttons still work.
    click(*slider->getIncrementButton());
    EXPECT_FLOAT_EQ(slider->getValue(), 0.575f);
}

TEST_F(SliderTest, ConnectingPutsTheStepButtonsInFrontOfTheSlider) {
    Holder<Slider> slider = horizontal(std::string(kKnob) + kStepButtons);
    InputListenerGroup group;
    connectWidget(slider.get(), &changes, &recordChange, &group);
    const std::vector<InputListener*> expected{slider->getDecrementButton(),
                                               slider->getIncrementButton(), slider.get()};
    EXPECT_EQ(group.listeners(), expected);
    EXPECT_FALSE(group.contains(slider->getKnob())) << "the slider drives its knob itself";
}

} // namespace
