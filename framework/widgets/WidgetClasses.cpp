/*
 * Fills two tables with function pointers: class names to creators in the class registry, and
 * class infos to the connectors that connectWidget looks up. No widget is made here; the pointers
 * are used later, when a definition is read or a callback attached.
 */
#include "framework/widgets/WidgetClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/controls/Switch.h"
#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/panels/DialogLoading.h"
#include "framework/widgets/panels/Panel.h"
#include "framework/widgets/panels/ScrollPanel.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/InputLabel.h"
#include "framework/widgets/text/Label.h"

void registerWidgetClasses() {
    // The registry is dereferenced at once, so it must exist before this call.
    ClassRegistry& registry = *ClassRegistry::get();
    // The strings are the names definitions use to ask for a class; changing one makes definitions
    // with the old name fail to find their creator.
    registry.registerCreator("Sprite", &createFromDefinition<Sprite>);
    registry.registerCreator("Label", &createFromDefinition<Label>);
    registry.registerCreator("ToolTipLabel", &createFromDefinition<ToolTipLabel>);
    registry.registerCreator("Panel", &createFromDefinition<Panel>);
    registry.registerCreator("Dialog", &createFromDefinition<Dialog>);
    registry.registerCreator("DialogLoading", &createFromDefinition<DialogLoading>);
    registry.registerCreator("Button", &createFromDefinition<Button>);
    registry.registerCreator("TextButton", &createFromDefinition<TextButton>);
    registry.registerCreator("Switch", &createFromDefinition<Switch>);
    registry.registerCreator("Slider", &createFromDefinition<Slider>);
    registry.registerCreator("InputLabel", &createFromDefinition<InputLabel>);
    registry.registerCreator("ScrollPanel", &createFromDefinition<ScrollPanel>);

    // TextButton and the game's own buttons connect as buttons.
    registerWidgetConnector(&Button::kClassInfo, &connectListenerWidget<Button>);
    // The template argument must match the class info beside it, because connectListenerWidget
    // casts the sprite to that type without a check.
    registerWidgetConnector(&Switch::kClassInfo, &connectListenerWidget<Switch>);
    // A slider brings its step buttons' listeners along, which connectListenerWidget, moving a
    // single listener, would leave behind.
    registerWidgetConnector(&Slider::kClassInfo, &connectSlider);
    registerWidgetConnector(&InputLabel::kClassInfo, &connectListenerWidget<InputLabel>);
}
