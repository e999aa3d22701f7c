#pragma once

struct ClassInfo;
class GameNode;
class InputListenerGroup;
class Sprite;

// What a widget calls when the player uses it: a button on the release of a press that began
// on it, a switch on every click that changes it, a slider on every change of its value, a
// text field on every change of its text.
using WidgetCallback = void (*)(void* userData, Sprite* widget);

// How one widget class takes its user data and callback and puts its input listeners at the
// front of `group` (null leaves the group alone), in the order that class needs: a slider ends
// with its step buttons before itself.
using WidgetConnector = void (*)(Sprite& widget, void* userData, WidgetCallback callback,
                                 InputListenerGroup* group);

// Each widget class that takes a callback registers its connector from its layer's class
// registration. A class without a connector of its own uses that of its nearest base that has
// one, so a button's subclasses connect as buttons. A second registration replaces the first.
void registerWidgetConnector(const ClassInfo* widgetClass, WidgetConnector connector);
void clearWidgetConnectors();

// The one way callbacks are attached to widgets: the connector of the widget's class stores
// the callback and moves the widget's listeners to the front of `group`, so the widget sees
// input before anything else in that group. Any other node, and null, is left alone. Returns
// `widget`.
GameNode* connectWidget(GameNode* widget, void* userData, WidgetCallback callback,
                        InputListenerGroup* group);
