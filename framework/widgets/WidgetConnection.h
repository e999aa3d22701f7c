#pragma once

#include "framework/core/input/InputListenerGroup.h"

struct ClassInfo;
class GameNode;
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

// What connectWidget stores in a widget: the callback it calls when the player uses it, and
// the user data it hands back.
class WidgetCallbackSlot {
public:
    void setCallback(void* userData, WidgetCallback callback) {
        userData_ = userData;
        callback_ = callback;
    }
    void* getUserData() const { return userData_; }
    WidgetCallback getCallback() const { return callback_; }

protected:
    ~WidgetCallbackSlot() = default;
    // Calls the callback, when there is one, with the user data and `widget`.
    void fireCallback(Sprite* widget) const {
        if (callback_) {
            callback_(userData_, widget);
        }
    }

private:
    void* userData_ = nullptr;
    WidgetCallback callback_ = nullptr;
};

// The connector of a widget that is one listener: the callback is stored and the widget's
// listener moves to the front of the group.
template <typename Widget>
void connectListenerWidget(Sprite& widget, void* userData, WidgetCallback callback,
                           InputListenerGroup* group) {
    auto& connected = static_cast<Widget&>(widget);
    connected.setCallback(userData, callback);
    if (group) {
        group->addListener(&connected, true);
    }
}
