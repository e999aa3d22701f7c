#include "framework/widgets/WidgetClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/input/InputListenerGroup.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/text/InputLabel.h"
#include "tests/framework/widgets/WidgetDefinitions.h"

#include <gtest/gtest.h>

namespace {

// Every class name the widgets promise to create from definition files. A name missing here,
// or a creator missing from registerWidgetClasses, leaves definitions of that class silently
// unbuilt, which no other test would notice.
const char* const kWidgetClassNames[] = {
    "Sprite", "Label",      "ToolTipLabel", "Panel",  "Dialog",
    "Button", "TextButton", "Switch",       "Slider",
};

TEST(WidgetClasses, EveryWidgetClassNameIsRegistered) {
    ClassRegistry::create();
    registerWidgetClasses();
    for (const char* name : kWidgetClassNames) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    ClassRegistry::releaseInstance();
}

void used(void*, Sprite*) {}

// The widget `id` of `definition`, connected into a group of its own: it holds the callback
// and hears the group's input first.
template <typename Widget>
void expectConnected(const std::string& definition) {
    Holder<Widget> widget = widgettest::makeFromText<Widget>(definition, "w");
    ASSERT_TRUE(widget);
    InputListenerGroup group;
    InputListener other;
    group.addListener(&other, false);
    int userData = 0;
    connectWidget(widget.get(), &userData, &used, &group);
    EXPECT_EQ(widget->getUserData(), &userData) << definition;
    EXPECT_EQ(widget->getCallback(), &used) << definition;
    EXPECT_EQ(group.listeners().front(), static_cast<InputListener*>(widget.get())) << definition;
}

TEST(WidgetClasses, EveryWidgetThatTakesACallbackHasAConnector) {
    widgettest::WidgetRegistry registry;
    expectConnected<Button>(R"(<Button id="w"/>)");
    expectConnected<TextButton>(R"(<TextButton id="w"/>)");
    expectConnected<Switch>(R"(<Switch id="w"/>)");
    expectConnected<Slider>(R"(<Slider id="w"/>)");
    expectConnected<InputLabel>(R"(<InputLabel id="w"/>)");
}

} // namespace
