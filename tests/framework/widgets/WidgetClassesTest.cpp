#include "framework/widgets/WidgetClasses.h"

#include "framework/core/config/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Every class name the widgets promise to create from definition files. A name missing here,
// or a creator missing from registerWidgetClasses, leaves definitions of that class silently
// unbuilt, which no other test would notice.
const char* const kWidgetClassNames[] = {
    "Sprite", "Label", "ToolTipLabel", "Panel", "Dialog",
};

TEST(WidgetClasses, EveryWidgetClassNameIsRegistered) {
    ClassRegistry::create();
    registerWidgetClasses();
    for (const char* name : kWidgetClassNames) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    ClassRegistry::releaseInstance();
}

} // namespace
