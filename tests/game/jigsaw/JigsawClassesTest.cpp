#include "game/jigsaw/JigsawClasses.h"

#include "framework/core/config/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Every class name the play layer promises to create from definition files. A name missing
// here, or a creator missing from registerJigsawClasses, leaves definitions of that class
// silently unbuilt, which no other test would notice.
const char* const kJigsawClassNames[] = {
    "MainPuzzleScreen", "DialogVantry", "DialogSpecial",  "DialogPainterVantry", "GameMenu",
    "MenuPanel",        "ArrowHelp",    "DialogSettings", "DialogHelp",          "PieceGenerator",
};

TEST(JigsawClasses, EveryJigsawClassNameIsRegistered) {
    ClassRegistry::create();
    registerJigsawClasses();
    for (const char* name : kJigsawClassNames) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    ClassRegistry::releaseInstance();
}

} // namespace
