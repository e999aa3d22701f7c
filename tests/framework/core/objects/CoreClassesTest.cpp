#include "framework/core/objects/CoreClasses.h"

#include "framework/core/config/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Every class name the framework core promises to create from definition files. A name
// missing here, or a creator missing from registerCoreClasses, leaves definitions of that
// class silently unbuilt, which no other test would notice.
const char* const kCoreClassNames[] = {
    "Integer", "Double", "Boolean", "String", "Text", "Vector", "Node", "GameNode",
};

TEST(CoreClasses, EveryCoreClassNameIsRegistered) {
    ClassRegistry::create();
    registerCoreClasses();
    for (const char* name : kCoreClassNames) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    ClassRegistry::releaseInstance();
}

} // namespace
