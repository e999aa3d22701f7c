#include "framework/scenes/SceneClasses.h"

#include "framework/core/config/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Every class name the scenes layer promises to create from definition files. A name missing
// here, or a creator missing from registerSceneClasses, leaves definitions of that class
// silently unbuilt, which no other test would notice.
const char* const kSceneClassNames[] = {
    "ToolTip",
};

TEST(SceneClasses, EverySceneClassNameIsRegistered) {
    ClassRegistry::create();
    registerSceneClasses();
    for (const char* name : kSceneClassNames) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    ClassRegistry::releaseInstance();
}

} // namespace
