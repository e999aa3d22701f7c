/*
 * Checks how a scroll panel sizes itself, moves its inner panel and clips its content. Panels are
 * made from definition text with a vertical bar, a horizontal bar or none, then given blocks of
 * known size. Content goes into the inner panel, whose size grows to the content's far edge; a
 * scroll position from 0 to 1 shifts the inner panel by that share of the part that does not fit.
 * The expected numbers follow from the picture sizes set in the fixture's constructor.
 */
#include "framework/widgets/panels/ScrollPanel.h"

#include "framework/core/input/InputListenerGroup.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pixeltest::filledImage;

// A vertical bar 16 wide and 168 high between two 16 x 16 step buttons, and a horizontal one
// 168 wide and 16 high likewise.
const char* const kVerticalBar = R"(
    <Slider id="scrollbar_vertical" image="tall" section="pictures" vertical="true">
      <Button id="button" image="knob" section="pictures"/>
      <Button id="incbutton" image="step" section="pictures"/>
      <Button id="decbutton" image="step" section="pictures"/></Slider>)";
// With no "vertical" attribute the slider lies across. Bar and buttons together are 16 + 168 + 16
// = 200 long, the figure many expected sizes rest on.
const char* const kHorizontalBar = R"(
    <Slider id="scrollbar_horizontal" image="wide" section="pictures">
      <Button id="button" image="knob" section="pictures"/>
      <Button id="incbutton" image="step" section="pictures"/>
      <Button id="decbutton" image="step" section="pictures"/></Slider>)";

class ScrollPanelTest : public testing::Test {
protected:
    ScrollPanelTest() {
        // The bars' thickness of 16 and length of 168 come from these pictures. The step picture
        // is 64 high, but a step button takes up 16, a quarter of it, so changing its height would
        // move the bars and alter the sums.
        resources.add("tall", "pictures", filledImage(16, 168, 0xFF404040).get());
        resources.add("wide", "pictures", filledImage(168, 16, 0xFF404040).get());
        resources.add("knob", "pictures", filledImage(16, 64, 0xFFFFFFFF).get());
        resources.add("step", "pictures", filledImage(16, 64, 0xFF808080).get());
    }

    Holder<ScrollPanel> make(const std::string& attributes, const std::string& body = "") {
        // The id in the text must match the second argument, by which the finished panel is found.
        return widgettest::makeFromText<ScrollPanel>(
            "<ScrollPanel id=\"p\" " + attributes + ">" + body + "</ScrollPanel>", "p");
    }

    // Only position and size matter to scrolling, so the block needs no picture.
    static Holder<Sprite> block(int x, int y, int width, int height) {
        return Holder<Sprite>(new Sprite(x, y, width, height));
    }

    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
};

TEST_F(ScrollPanelTest, AVerticalBarScrollsTheContentThatDoesNotFit) {
    Holder<ScrollPanel> panel = make(R"(width="200" height="200")", kVerticalBar);
    Slider& bar = *panel->getVerticalBar();
    Panel& inner = *panel->getInnerPanel();
    // The bar stands beside the visible area and adds its width: 200 + 16 = 216. While empty, the
    // inner panel is already as high as the visible area but has no width.
    EXPECT_EQ(panel->getWidth(), 216);
    EXPECT_EQ(panel->getHeight(), 200);
    EXPECT_EQ(bar.getX(), 200);
    EXPECT_EQ(bar.getY(), 16) << "below its decrement button";
    EXPECT_EQ(inner.getWidth(), 0);
    EXPECT_EQ(inner.getHeight(), 200);

    Holder<Sprite> content = block(10, 20, 100, 300);
    EXPECT_TRUE(panel->add(content.get()));
    EXPECT_EQ(content->getParent(), inner.getContainer());
    // The inner panel reaches to the block's far edges: 10 + 100 = 110 and 20 + 300 = 320. The
    // scroll panel itself does not grow.
    EXPECT_EQ(inner.getWidth(), 110);
    EXPECT_EQ(inner.getHeight(), 320);
    EXPECT_EQ(panel->getWidth(), 216);
    EXPECT_EQ(panel->getHeight(), 200);

    panel->setVerticalPosition(0.5f);
    // 320 - 200 = 120 pixels do not fit, and half of them is 60. The inner panel moves up, hence
    // the minus sign, and the bar follows a position set from code.
    EXPECT_EQ(inner.getY(), -60);
    EXPECT_EQ(bar.getValue(), 0.5f);
    // The content is 110 wide, in a visible area 200 wide: nothing to scroll across.
    panel->setHorizontalPosition(1.0f);
    EXPECT_EQ(inner.getX(), 0);
}

TEST_F(ScrollPanelTest, AHorizontalBarSetsThePanelsWidth) {
    Holder<ScrollPanel> panel = make(R"(width="500" height="100")", kHorizontalBar);
    Slider& bar = *panel->getHorizontalBar();
    // The bar's length wins over the width of 500 in the definition. Down the panel, the bar adds
    // its thickness below the visible area: 100 + 16 = 116.
    EXPECT_EQ(panel->getWidth(), 200) << "the bar and its two buttons";
    EXPECT_EQ(panel->getHeight(), 116);
    EXPECT_EQ(bar.getX(), 16);
    EXPECT_EQ(bar.getY(), 100);

    Holder<Sprite> content = block(0, 0, 500, 50);
    panel->add(content.get());
    EXPECT_EQ(panel->getWidth(), 200) << "a bar keeps the panel from growing across";
    panel->setHorizontalPosition(0.25f);
    // 500 - 200 = 300 pixels do not fit, and a quarter of them is 75.
    EXPECT_EQ(panel->getInnerPanel()->getX(), -75);
    EXPECT_EQ(bar.getValue(), 0.25f);
    panel->setVerticalPosition(1.0f);
    EXPECT_EQ(panel->getInnerPanel()->getY(), 0) << "50 high in a visible area 100 high";
}

TEST_F(ScrollPanelTest, WithoutBarsThePanelGrowsToItsContent) {
    Holder<ScrollPanel> panel = make(R"(width="100" height="50")");
    Holder<Sprite> content = block(90, 10, 30, 80);
    panel->add(content.get());
    // The far edges, 90 + 30 = 120 and 10 + 80 = 90, both exceed the given 100 x 50, and with no
    // bar to hold it the panel takes them as its new size.
    EXPECT_EQ(panel->getWidth(), 120);
    EXPECT_EQ(panel->getHeight(), 90);
    EXPECT_EQ(panel->getInnerPanel()->getWidth(), 120);
    EXPECT_EQ(panel->getInnerPanel()->getHeight(), 90);
    // Everything is shown, so there is nothing to scroll.
    panel->setHorizontalPosition(1.0f);
    panel->setVerticalPosition(1.0f);
    EXPECT_EQ(panel->getInnerPanel()->getX(), 0);
    EXPECT_EQ(panel->getInnerPanel()->getY(), 0);
}

TEST_F(ScrollPanelTest, ContentIsClippedToTheVisibleAreaOnTheScreen) {
    Holder<Panel> outer(new Panel());
    outer->setX(5);
    outer->setY(7);
    Holder<ScrollPanel> panel = make(R"(x="30" y="40" width="200" height="200")", kVerticalBar);
    // The panel joins its parent before the content is added, so its place on the screen is final
    // when the content gets its clip.
    outer->add(panel.get());
    Holder<Sprite> content = block(10, 20, 100, 300);
    panel->add(content.get());
    ASSERT_TRUE(content->getClipRect());
    // The clip is in screen coordinates: 5 + 30 = 35 and 7 + 40 = 47. Its size is the visible area
    // without the bar.
    EXPECT_EQ(*content->getClipRect(), (Rect{35, 47, 200, 200}));
    EXPECT_FALSE(panel->getVerticalBar()->getClipRect()) << "the bars are not content";

    // Scrolling moves the content, not the clip.
    panel->setVerticalPosition(1.0f);
    // At position 1 the content has moved up by the full 120 pixels, yet the clip stays, since it
    // belongs to the visible area.
    EXPECT_EQ(*content->getClipRect(), (Rect{35, 47, 200, 200}));
}

TEST_F(ScrollPanelTest, TheDefinitionsPanelComponentsAreTheScrolledContent) {
    Holder<ScrollPanel> panel = make(R"(width="200" height="100")",
                                     R"(<Vector id="components"><Sprite id="1" name="title"
                                          width="50" height="300"/></Vector>
                                        <Vector id="panelcomponents"><Sprite id="2" name="line"
                                          y="10" width="20" height="400"/></Vector>)" +
                                         std::string(kVerticalBar));
    GameNode* line = panel->findComponent("line");
    GameNode* title = panel->findComponent("title");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(line->getParent(), panel->getInnerPanel()->getContainer());
    // The lower edge of the line is at 10 + 400 = 410.
    EXPECT_EQ(panel->getInnerPanel()->getHeight(), 410);
    ASSERT_TRUE(static_cast<Sprite*>(line)->getClipRect());
    // The clip is 200 high although the definition says 100, because the vertical bar with its
    // buttons sets the height, as the horizontal one sets the width.
    EXPECT_EQ(*static_cast<Sprite*>(line)->getClipRect(), (Rect{0, 0, 200, 200}));
    // "components" stand in the scroll panel itself, outside the scrolled and clipped area.
    EXPECT_EQ(title->getParent(), panel->getContainer());
    EXPECT_FALSE(static_cast<Sprite*>(title)->getClipRect());
}

TEST_F(ScrollPanelTest, TheConnectedBarsScrollThePanel) {
    Holder<ScrollPanel> panel = make(R"(width="200" height="200")", kVerticalBar);
    Holder<Sprite> content = block(0, 0, 100, 320);
    panel->add(content.get());
    InputListenerGroup group;
    panel->connectScrollbars(&group);
    Slider& bar = *panel->getVerticalBar();
    EXPECT_EQ(group.listeners().back(), static_cast<InputListener*>(&bar));

    // A step down the bar: a tenth of the 120 pixels that do not fit.
    Button& increment = *bar.getIncrementButton();
    // Mouse positions are absolute, so they are read from the button rather than worked out; one
    // pixel down lies inside it. Press and release together make the step.
    const int x = increment.getAbsoluteX();
    const int y = increment.getAbsoluteY() + 1;
    increment.leftDown(x, y, 1, false);
    increment.leftUp(x, y, 0);
    EXPECT_EQ(panel->getInnerPanel()->getY(), -12);

    // Pressing the bar's track near its end scrolls near the bottom.
    bar.leftDown(208, 16 + 160, 1, false);
    // The exact value depends on the knob, so the expected offset is taken from the bar: 120
    // pixels times its value, cut to a whole number. The next check makes sure that the value is
    // really near the end.
    EXPECT_EQ(panel->getInnerPanel()->getY(), -static_cast<int>(120 * bar.getValue()));
    EXPECT_LT(panel->getInnerPanel()->getY(), -100);

    // The height set here counts instead of the block's 320. 150 fits into 200, so even position 1
    // brings the panel back from its scrolled place to 0.
    panel->setContentHeight(150);
    panel->setVerticalPosition(1.0f);
    EXPECT_EQ(panel->getInnerPanel()->getY(), 0);
}

} // namespace
