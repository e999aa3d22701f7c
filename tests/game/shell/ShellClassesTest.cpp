#include "game/shell/ShellClasses.h"

#include "framework/core/config/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Every class name the shell promises to create from definition files. A name missing here, or
// a creator missing from registerShellClasses, leaves definitions of that class silently
// unbuilt, which no other test would notice.
const char* const kShellClassNames[] = {
    "DialogYesNo",           "DialogContinue",  "DialogFinishCategory",
    "DialogStartupSettings", "DialogNewPlayer", "DialogPlayers",
};

TEST(ShellClasses, EveryShellClassNameIsRegistered) {
    ClassRegistry::create();
    registerShellClasses();
    for (const char* name : kShellClassNames) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    ClassRegistry::releaseInstance();
}

} // namespace
