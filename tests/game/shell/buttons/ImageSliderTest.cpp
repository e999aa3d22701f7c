/*
 * Checks a slider that shows one frame of a strip and moves between unlocked slides by two
 * buttons. The fixture adds the pictures, then the definitions that name them, and then makes the
 * slider. The tests choose which slides are unlocked, call the button callbacks directly and read
 * the slide shown and the state of the buttons. The search for the nearest unlocked slide is also
 * tested alone, as two functions that return -1 when there is none.
 */
#include "game/shell/buttons/ImageSlider.h"

#include "framework/widgets/controls/Button.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A slider of five slides: a strip of five 20-pixel frames, and two buttons.
const char* const kSlider = R"(
    <ImageSlider id="SLIDER" x="50" y="60" bgimage="FRAME" section="test">
        <Sprite id="slidesprite" x="10" y="10" image="SLIDES" section="test" framecount="5"/>
        <Button id="buttonleft" x="0" y="40" image="ARROW" section="test"/>
        <Button id="buttonright" x="100" y="40" image="ARROW" section="test"/>
    </ImageSlider>
    <ImageSlider id="DISABLED_SLIDER" enabled="false">
        <Sprite id="slidesprite" image="SLIDES" section="test" framecount="5"/>
        <Button id="buttonleft" image="ARROW" section="test"/>
        <Button id="buttonright" image="ARROW" section="test"/>
    </ImageSlider>
    <ImageSlider id="BARE_SLIDER"/>)";

class ImageSliderTest : public shelltest::ShellScreenFixture {
protected:
    void SetUp() override {
        ShellScreenFixture::SetUp();
        addPicture("FRAME", "test", 120, 80);
        addPicture("SLIDES", "test", 40, 100);
        addPicture("ARROW", "test", 20, 80);
        useDialogs(kSlider);
        slider = make<ImageSlider>("SLIDER");
    }

    // Unlocks exactly `slides` and shows `shown`.
    void prepare(std::initializer_list<int> slides, int shown) {
        // Setting the count, even to the same number, locks all slides again, which makes the list
        // exact. Without it prepare({3}, 3) followed by prepare({1}, 1) would leave slide 3
        // unlocked, and the right button would then move.
        slider->setSlideCount(slider->getSlideCount());
        for (int slide : slides) {
            slider->unlock(slide);
        }
        slider->showSlide(shown);
    }
    // The callbacks are called straight, past the button's own enabled state, so a test can also
    // try a move in a direction whose button is disabled.
    void left() { ImageSlider::showPrevious(slider.get(), slider->getLeftButton()); }
    void right() { ImageSlider::showNext(slider.get(), slider->getRightButton()); }

    Holder<ImageSlider> slider;
};

TEST_F(ImageSliderTest, ItIsBuiltFromItsDefinitionAtTheFirstSlide) {
    EXPECT_EQ(slider->getWidth(), 120) << "sized to its own picture";
    EXPECT_EQ(slider->getSlideCount(), 5);
    EXPECT_EQ(slider->getCurrent(), 0);
    ASSERT_NE(slider->getSlide(), nullptr);
    // The strip is 100 pixels high and holds five frames, which gives 20 each.
    EXPECT_EQ(slider->getSlide()->getHeight(), 20) << "one slide of the strip";
    EXPECT_EQ(slider->getSlide()->getParent(), slider.get());
    ASSERT_NE(slider->getLeftButton(), nullptr);
    ASSERT_NE(slider->getRightButton(), nullptr);
    EXPECT_FALSE(slider->getLeftButton()->isButtonEnabled());
    EXPECT_TRUE(slider->getRightButton()->isButtonEnabled());
    // All slides start locked, the one shown included: showing a slide does not need it to be
    // unlocked.
    for (int slide = 0; slide < 5; ++slide) {
        EXPECT_FALSE(slider->isUnlocked(slide));
    }
}

// Each button jumps over the locked slides to the nearest unlocked one on its side.
TEST_F(ImageSliderTest, TheButtonsSkipLockedSlidesBothWays) {
    // From 3 the left button finds 2 next to it; from 2 it passes the locked slide 1 and lands on
    // 0.
    prepare({0, 2, 3}, 3);
    left();
    EXPECT_EQ(slider->getCurrent(), 2);
    left();
    EXPECT_EQ(slider->getCurrent(), 0);
    EXPECT_EQ(slider->getSlide()->getCurrentFrame(), 0);
    EXPECT_FALSE(slider->getLeftButton()->isButtonEnabled());
    // A further move at the first slide finds nothing before it and leaves the slide as it is.
    left();
    EXPECT_EQ(slider->getCurrent(), 0);

    right();
    EXPECT_EQ(slider->getCurrent(), 2);
    right();
    EXPECT_EQ(slider->getCurrent(), 3);
    EXPECT_EQ(slider->getSlide()->getCurrentFrame(), 3);
    right();
    EXPECT_EQ(slider->getCurrent(), 3) << "nothing unlocked after it";
}

TEST_F(ImageSliderTest, WithoutAnUnlockedSlideOnItsSideAButtonDoesNothing) {
    prepare({3}, 3);
    left();
    EXPECT_EQ(slider->getCurrent(), 3);
    prepare({1}, 1);
    right();
    EXPECT_EQ(slider->getCurrent(), 1);
}

// The owner may shrink the slides below the one shown: going back then starts from the last
// slide there is, never from flags past the end.
TEST_F(ImageSliderTest, ACurrentSlideBeyondAShrunkCountGoesBackFromTheLastSlide) {
    slider->unlock(4);
    slider->showSlide(4);
    // Shrinking does not move the slide shown, so the current index 4 now lies outside the valid
    // range of 0 to 1. The count also clears the flags, so the slides are unlocked anew below.
    slider->setSlideCount(2);
    EXPECT_EQ(slider->getCurrent(), 4) << "the slide shown stays";
    slider->unlock(0);
    slider->unlock(1);
    slider->unlock(4);
    EXPECT_FALSE(slider->isUnlocked(4)) << "unlocking a slide there is not does nothing";
    // The search starts at slide 1, the last of the two, and that slide counts itself. Starting at
    // 3, one before the current slide, would read past the slides.
    left();
    EXPECT_EQ(slider->getCurrent(), 1);
}

// The rule by itself, with flags of slides the slider no longer has left behind: they are
// never reached.
TEST(ImageSliderRule, TheNearestUnlockedSlideLiesWithinTheSlides) {
    struct Case {
        int current;
        int count;
        std::vector<bool> unlocked;
        int previous;
        int next;
    };
    // In the fourth case slide 3 has its flag set but the count is 2, so the search looks at 1,
    // which is locked, and ends at 0. In the last there are no slides and no flags, and nothing
    // may be read.
    const Case cases[] = {
        {3, 5, {true, false, true, true, false}, 2, -1},
        {2, 5, {true, false, true, true, false}, 0, 3},
        {0, 5, {true, true, true, true, true}, -1, 1},
        {4, 2, {true, false, false, true, false}, 0, -1},
        {4, 2, {false, false, false, true, true}, -1, -1},
        {1, 0, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.count);
        EXPECT_EQ(previousUnlockedSlide(c.current, c.count, c.unlocked), c.previous);
        EXPECT_EQ(nextUnlockedSlide(c.current, c.count, c.unlocked), c.next);
    }
}

TEST_F(ImageSliderTest, ShowingASlideOutsideTheSlidesIsIgnored) {
    // Slide 2 is shown first so that an ignored index can be told from one that falls back to the
    // first or the last slide.
    slider->showSlide(2);
    for (int index : {-1, 5, 99}) {
        slider->showSlide(index);
        EXPECT_EQ(slider->getCurrent(), 2) << index;
    }
    slider->showSlide(4);
    // The buttons follow the position in the strip and not the locks: no slide is unlocked here,
    // yet the left button is enabled at the last slide.
    EXPECT_TRUE(slider->getLeftButton()->isButtonEnabled());
    EXPECT_FALSE(slider->getRightButton()->isButtonEnabled());
}

TEST_F(ImageSliderTest, EnablingPassesOnToBothButtons) {
    Holder<ImageSlider> disabled = make<ImageSlider>("DISABLED_SLIDER");
    EXPECT_FALSE(disabled->isSliderEnabled());
    EXPECT_FALSE(disabled->getLeftButton()->isButtonEnabled());
    EXPECT_FALSE(disabled->getRightButton()->isButtonEnabled());
    // Enabling is handed to both buttons without regard to the position, so the left one is
    // enabled even at the first slide.
    disabled->setSliderEnabled(true);
    EXPECT_TRUE(disabled->getLeftButton()->isButtonEnabled());
    EXPECT_TRUE(disabled->getRightButton()->isButtonEnabled());
}

// Each button is put in front of what is there, the left one first, so the right one ends up
// foremost and the earlier listener last. A null group is ignored and leaves the connected buttons
// in place.
TEST_F(ImageSliderTest, ConnectingPutsBothButtonsAtTheFrontOfTheGroup) {
    InputListenerGroup group;
    scenetest::LoggingListener other("other", nullptr);
    group.addListener(&other, true);
    slider->connectButtons(&group);
    slider->connectButtons(nullptr);
    ASSERT_EQ(group.listeners().size(), 3u);
    EXPECT_EQ(group.listeners()[0], slider->getRightButton());
    EXPECT_EQ(group.listeners()[1], slider->getLeftButton());
}

// The buttons are null here, so the callbacks, the enabling and the connecting must each do
// without them. With a count of 0 even slide 0 is out of range, and the current index simply stays
// 0.
TEST_F(ImageSliderTest, ADefinitionWithoutItsPartsMakesASliderThatDoesNothing) {
    Holder<ImageSlider> bare = make<ImageSlider>("BARE_SLIDER");
    EXPECT_EQ(bare->getSlideCount(), 0);
    bare->showSlide(0);
    ImageSlider::showNext(bare.get(), nullptr);
    ImageSlider::showPrevious(bare.get(), nullptr);
    bare->setSliderEnabled(false);
    bare->connectButtons(nullptr);
    EXPECT_EQ(bare->getCurrent(), 0);
}

} // namespace
