#include "framework/widgets/WidgetConnection.h"

#include "framework/core/input/InputListener.h"
#include "framework/core/input/InputListenerGroup.h"
#include "framework/widgets/panels/Dialog.h"

#include <gtest/gtest.h>

namespace {

// Stand-ins for the widgets that take callbacks: a button, a button subclass without a
// connector of its own, and a slider with two step buttons.
class TestButton : public Sprite, public InputListener {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    void* userData = nullptr;
    WidgetCallback callback = nullptr;
};
constinit const ClassInfo TestButton::kClassInfo{&Sprite::kClassInfo};

class TestToggleButton : public TestButton {
    JIGSAW_DECLARE_CLASS_INFO()
};
// The base link leads to TestButton, which has a connector, while this class has none, so a toggle
// can be connected only through its base's entry.
constinit const ClassInfo TestToggleButton::kClassInfo{&TestButton::kClassInfo};

class TestSlider : public Sprite, public InputListener {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    TestButton increment;
    TestButton decrement;
    WidgetCallback callback = nullptr;
};
constinit const ClassInfo TestSlider::kClassInfo{&Sprite::kClassInfo};

void connectButton(Sprite& widget, void* userData, WidgetCallback callback,
                   InputListenerGroup* group) {
    // The cast relies on registration: this function is registered for TestButton's class info, so
    // it is handed a TestButton or a subclass of it.
    auto& button = static_cast<TestButton&>(widget);
    button.userData = userData;
    button.callback = callback;
    if (group) {
        group->addListener(&button, true);
    }
}

void connectSlider(Sprite& widget, void*, WidgetCallback callback, InputListenerGroup* group) {
    auto& slider = static_cast<TestSlider&>(widget);
    slider.callback = callback;
    // Adding with true puts a listener at the front, so the last one added hears input first.
    // Starting from {other}, these three calls give {decrement, increment, slider, other}.
    group->addListener(&slider, true);
    group->addListener(&slider.increment, true);
    group->addListener(&slider.decrement, true);
}

void pressed(void*, Sprite*) {}

class WidgetConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        registerWidgetConnector(&TestButton::kClassInfo, &connectButton);
        registerWidgetConnector(&TestSlider::kClassInfo, &connectSlider);
        // With another listener already present, a widget found at the front must have been put
        // there, not merely appended.
        group.addListener(&other, false);
    }
    void TearDown() override { clearWidgetConnectors(); }

    InputListenerGroup group;
    InputListener other;
    int userData = 0;
};

TEST_F(WidgetConnectionTest, AWidgetGetsItsCallbackAndHearsInputFirst) {
    Holder<TestToggleButton> toggle(new TestToggleButton());
    EXPECT_EQ(connectWidget(toggle.get(), &userData, &pressed, &group), toggle.get());
    EXPECT_EQ(toggle->userData, &userData) << "a subclass connects as its base";
    EXPECT_EQ(toggle->callback, &pressed);
    ASSERT_EQ(group.listeners().size(), 2u);
    EXPECT_EQ(group.listeners().front(), toggle.get());

    // Connecting again moves it to the front once more, without a second entry.
    group.addListener(&other, true);
    connectWidget(toggle.get(), &userData, &pressed, &group);
    EXPECT_EQ(group.listeners().size(), 2u);
    EXPECT_EQ(group.listeners().front(), toggle.get());
}

TEST_F(WidgetConnectionTest, ASliderPutsItsStepButtonsInFrontOfItself) {
    Holder<TestSlider> slider(new TestSlider());
    connectWidget(slider.get(), &userData, &pressed, &group);
    const std::vector<InputListener*> expected{&slider->decrement, &slider->increment, slider.get(),
                                               &other};
    EXPECT_EQ(group.listeners(), expected);
}

TEST_F(WidgetConnectionTest, OtherNodesAreLeftAlone) {
    Holder<Sprite> plain(new Sprite());
    EXPECT_EQ(connectWidget(plain.get(), &userData, &pressed, &group), plain.get());
    EXPECT_EQ(connectWidget(nullptr, &userData, &pressed, &group), nullptr);
    // The one listener left is the fixture's own; neither the plain sprite nor the null widget
    // added an entry.
    EXPECT_EQ(group.listeners().size(), 1u);
}

TEST_F(WidgetConnectionTest, DialogsConnectTheirComponentsByName) {
    Holder<Dialog> dialog(new Dialog());
    Holder<Panel> panel(new Panel());
    Holder<TestButton> button(new TestButton());
    button->setName("OK");
    // The button sits one level down, inside a panel, so finding "OK" from the dialog takes a
    // search through nested panels.
    panel->add(button.get());
    dialog->add(panel.get());

    // An unknown name changes nothing: the group still holds one listener, the dialog itself,
    // which later ends up behind the button.
    dialog->connect("NOT_THERE", &userData, &pressed, dialog.get());
    EXPECT_EQ(dialog->listeners().size(), 1u);
    dialog->connect("OK", &userData, &pressed, dialog.get());
    EXPECT_EQ(button->callback, &pressed);
    EXPECT_EQ(dialog->listeners().front(), button.get());
    EXPECT_EQ(dialog->listeners().back(), static_cast<InputListener*>(dialog.get()));
}

} // namespace
