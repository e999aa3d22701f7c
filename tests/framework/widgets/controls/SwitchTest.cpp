#include "framework/widgets/controls/Switch.h"

#include "framework/widgets/panels/Dialog.h"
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

constexpr int kHeld = 0x1;

void count(void* calls, Sprite*) {
    ++*static_cast<int*>(calls);
}

// 10 x 10 switches from a strip of eight frames, with an on and an off sound.
class SwitchTest : public testing::Test {
protected:
    SwitchTest() {
        sounds.add(resources, "on", "sounds");
        sounds.add(resources, "off", "sounds");
        resources.add("strip", "pictures", filledImage(10, 80, 0xFFFFFFFF).get());
    }

    Holder<Switch> make(const std::string& attributes = "", int x = 0) {
        Holder<Switch> made = widgettest::makeFromText<Switch>(
            R"(<Switch id="s" image="strip" section="pictures" onsound="on" offsound="off"
                soundsection="sounds" x=")" +
                std::to_string(x) + "\" " + attributes + "/>",
            "s");
        made->setCallback(&calls, &count);
        return made;
    }

    // A press and a release on the switch; whether the release was consumed.
    static bool click(Switch& target) {
        const int x = target.getX() + 5;
        target.leftDown(x, 5, kHeld, false);
        return target.leftUp(x, 5, 0);
    }

    widgettest::WidgetSounds sounds;
    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
    int calls = 0;
};

TEST_F(SwitchTest, TheFrameShowsStateEnabledAndChecked) {
    // The image's size wins over the definition's.
    Holder<Switch> toggle = make(R"(width="50" height="50")");
    EXPECT_EQ(toggle->getWidth(), 10);
    EXPECT_EQ(toggle->getHeight(), 10);
    EXPECT_EQ(toggle->getFrameCount(), Switch::kFrameCount);
    EXPECT_EQ(toggle->getWrapStyle(), AnimatedNode::kWrapSwitch);

    const struct {
        bool checked;
        bool enabled;
        bool over;
        int frame;
    } cases[] = {
        {false, true, false, 0}, {false, true, true, 1}, {false, false, true, 3},
        {true, true, false, 4},  {true, true, true, 5},  {true, false, false, 7},
    };
    for (const auto& test : cases) {
        toggle->setChecked(test.checked);
        toggle->setSwitchEnabled(test.enabled);
        toggle->mouseMove(test.over ? 5 : 50, 5, 0);
        EXPECT_EQ(toggle->getCurrentFrame(), test.frame)
            << test.checked << test.enabled << test.over;
        EXPECT_EQ(*toggle->getFrameRect(), (Rect{0, 10 * test.frame, 10, 10}));
    }
    toggle->mouseMove(5, 5, 0);
    toggle->leftDown(5, 5, kHeld, false);
    EXPECT_EQ(toggle->getCurrentFrame(), 7) << "pressed while disabled still looks disabled";

    // A definition can start a switch checked, or disabled.
    EXPECT_EQ(make(R"(checked="true")")->getCurrentFrame(), 4);
    EXPECT_EQ(make(R"(enabled="false")")->getCurrentFrame(), 3);
}

TEST_F(SwitchTest, WithoutAGroupEveryClickToggles) {
    Holder<Switch> toggle = make();
    EXPECT_TRUE(click(*toggle));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(click(*toggle));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sounds.played(), (Names{"on", "off"}));
    EXPECT_EQ(toggle->getState(), Switch::kNormal);

    // A release off the switch, or after a press elsewhere, changes nothing.
    toggle->leftDown(5, 5, kHeld, false);
    EXPECT_FALSE(toggle->leftUp(50, 5, 0));
    toggle->mouseMove(5, 5, kHeld);
    EXPECT_FALSE(toggle->leftUp(5, 5, 0));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(calls, 2);
}

TEST_F(SwitchTest, GroupsAreProgramWide) {
    // Two options of group 2 in one dialog and a third in another, and one of group 3.
    Holder<Dialog> first(new Dialog());
    Holder<Dialog> second(new Dialog());
    Holder<Switch> a = make(R"(groupid="2")", 0);
    Holder<Switch> b = make(R"(groupid="2")", 20);
    Holder<Switch> c = make(R"(groupid="2")", 40);
    Holder<Switch> other = make(R"(groupid="3" checked="true")", 60);
    first->add(a.get());
    first->add(b.get());
    second->add(c.get());

    EXPECT_TRUE(click(*a));
    EXPECT_TRUE(click(*c));
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(c->isChecked());
    EXPECT_TRUE(other->isChecked()) << "another group is left alone";
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sounds.played(), (Names{"on", "on"}));

    // Clicking the checked option is taken but changes nothing, and says nothing.
    EXPECT_TRUE(click(*c));
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(c->getState(), Switch::kNormal);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sounds.played().size(), 2u);

    // A switch defined checked unchecks the group's others, and so does setChecked.
    Holder<Switch> late = make(R"(groupid="2" checked="true")", 80);
    EXPECT_FALSE(c->isChecked());
    b->setChecked(true);
    EXPECT_FALSE(late->isChecked());
    EXPECT_EQ(calls, 2) << "only clicks call back";
}

TEST_F(SwitchTest, ADisabledSwitchTakesThePressButIgnoresTheClick) {
    Holder<Switch> toggle = make(R"(enabled="false")");
    EXPECT_TRUE(toggle->leftDown(5, 5, kHeld, false));
    EXPECT_EQ(toggle->getState(), Switch::kPressed);
    EXPECT_FALSE(toggle->leftUp(5, 5, 0));
    EXPECT_EQ(toggle->getState(), Switch::kOver);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sounds.played().empty());
}

TEST_F(SwitchTest, TheHitMaskIsReadOnlyWhereItReaches) {
    // A mask of the switch's width but only 4 rows: solid, except a hole at (3, 1).
    Holder<MemoryBuffer32> mask = filledImage(10, 4, 0xFF0000FF);
    mask->pixel(3, 1) = 0xFF000080;
    resources.add("mask", "pictures", mask.get());
    Holder<Switch> toggle = make(R"(hitmask="mask")");
    EXPECT_TRUE(toggle->hitTest(9, 3));
    EXPECT_FALSE(toggle->hitTest(3, 1));
    EXPECT_FALSE(toggle->hitTest(0, 4)) << "below the mask's last row";
    EXPECT_FALSE(toggle->hitTest(9, 9));
    EXPECT_FALSE(toggle->leftDown(0, 6, kHeld, false));
}

TEST_F(SwitchTest, ASwitchThatGoesLeavesItsGroup) {
    { Holder<Switch> gone = make(R"(groupid="4" checked="true")"); }
    // Checking another option walks the group; the one that went must not be in it.
    Holder<Switch> option = make(R"(groupid="4")");
    option->setChecked(true);
    EXPECT_TRUE(option->isChecked());
}

} // namespace
