/*
 * Registers small images in two sections of the resource manager, loads one section by name and
 * looks up both to see which were loaded.
 */
#include "game/jigsaw/play/express/SectionLoading.h"

#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

namespace {

// The loader thread has not been allowed to load anything, so a wait for it would never end.
TEST(SectionLoading, LoadsEveryResourceOfTheSectionOnThisThread) {
    widgettest::ResourceScope resources;
    for (const char* name : {"MENU_HINT", "MENU_PAUSE", "TOOLBAR_CLOCK_BACK"}) {
        resources.add(name, "toolbar", pixeltest::filledImage(4, 4, 0xFF102030u, false).get(),
                      false);
    }
    resources.add("OTHER", "defaultSection", pixeltest::filledImage(4, 4, 0xFF102030u, false).get(),
                  false);
    ResourceManager& manager = *ResourceManager::get();
    // If loading were already done, the lookups below could succeed without loadSectionNow.
    ASSERT_FALSE(manager.isLoadingDone());

    loadSectionNow("toolbar");

    for (const char* name : {"MENU_HINT", "MENU_PAUSE", "TOOLBAR_CLOCK_BACK"}) {
        EXPECT_NE(manager.getResource(name, "toolbar"), nullptr) << name;
    }
    // Null for a registered resource also shows that the lookup itself loads nothing, so the
    // images found above came from loadSectionNow.
    EXPECT_EQ(manager.getResource("OTHER", "defaultSection"), nullptr);
    // An unknown name has nothing to load; the call only has to return.
    loadSectionNow("no such section");
}

} // namespace
