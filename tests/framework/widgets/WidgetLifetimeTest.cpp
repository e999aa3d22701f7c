#include "framework/core/input/SceneInputHandler.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/text/InputLabel.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;

void ignore(void*, Sprite*) {}

// Input groups keep plain pointers to their listeners, so a widget that goes while its dialog
// lives must take its listeners out of every group first. Run under AddressSanitizer, input
// that still reached a widget gone would stop the test.
TEST(WidgetLifetime, WidgetsThatGoLeaveEveryInputGroup) {
    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
    resources.add("strip", "pictures", filledImage(40, 160, 0xFFFFFFFF).get());
    resources.add("track", "pictures", filledImage(200, 20, 0xFFFFFFFF).get());

    Holder<Dialog> dialog(new Dialog());
    Holder<Dialog> other(new Dialog());
    dialog->enter();
    other->enter();
    SceneInputHandler input;
    input.addGroup(dialog.get());
    input.addGroup(other.get());

    const std::string definitions = R"(
        <Button id="button" image="strip" section="pictures"/>
        <Switch id="switch" image="strip" section="pictures" y="40"/>
        <Slider id="slider" image="track" section="pictures" y="100">
          <Button id="button" image="strip" section="pictures"/>
          <Button id="incbutton" image="strip" section="pictures"/>
          <Button id="decbutton" image="strip" section="pictures"/></Slider>
        <InputLabel id="field" y="200" width="100" height="20"/>)";
    std::vector<Sprite*> widgets;
    for (const char* id : {"button", "switch", "slider", "field"}) {
        Holder<Sprite> widget = widgettest::makeFromText<Sprite>(definitions, id);
        dialog->add(widget.get());
        connectWidget(widget.get(), nullptr, &ignore, dialog.get());
        // Heard in a second dialog's group as well.
        connectWidget(widget.get(), nullptr, &ignore, other.get());
        widgets.push_back(widget.get());
    }
    ASSERT_EQ(dialog->listeners().size(), 7u) << "four widgets, two step buttons, the dialog";

    // The scene's cleanup unlinks them; the tree held their last references.
    for (Sprite* widget : widgets) {
        dialog->remove(widget);
        widget->unlink();
    }
    EXPECT_EQ(dialog->listeners(), std::vector<InputListener*>{dialog.get()});
    EXPECT_EQ(other->listeners(), std::vector<InputListener*>{other.get()});

    for (int y : {5, 45, 110, 210}) {
        input.mouseMove(20, y, 0);
        input.leftDown(20, y, 1, false);
        input.mouseMove(30, y, 1);
        input.leftUp(30, y, 0);
    }
    input.keyDown('A');
    input.character('A');
    input.keyUp(InputLabel::kEnter);
}

} // namespace
