/*
 * Keeps a table from class info to connector and attaches callbacks through it. connectWidget lets
 * only sprites through, and findConnector climbs from the widget's own class to its bases until an
 * entry matches.
 */
#include "framework/widgets/WidgetConnection.h"

#include "framework/core/nodes/GameNode.h"
#include "framework/widgets/sprites/Sprite.h"

#include <unordered_map>

namespace {

std::unordered_map<const ClassInfo*, WidgetConnector>& connectors() {
    // Built on first use, so a registration made during static initialisation still finds a
    // constructed table.
    static std::unordered_map<const ClassInfo*, WidgetConnector> table;
    return table;
}

WidgetConnector findConnector(const Object& widget) {
    const auto& table = connectors();
    for (const ClassInfo* info = widget.classInfo(); info; info = info->base) {
        if (auto found = table.find(info); found != table.end()) {
            return found->second;
        }
    }
    return nullptr;
}

} // namespace

void registerWidgetConnector(const ClassInfo* widgetClass, WidgetConnector connector) {
    // Null connectors are never stored, so passing null does not unregister a class.
    if (widgetClass && connector) {
        connectors()[widgetClass] = connector;
    }
}

void clearWidgetConnectors() {
    connectors().clear();
}

GameNode* connectWidget(GameNode* widget, void* userData, WidgetCallback callback,
                        InputListenerGroup* group) {
    if (!isKindOf<Sprite>(widget)) {
        return widget;
    }
    if (WidgetConnector connector = findConnector(*widget)) {
        connector(*static_cast<Sprite*>(widget), userData, callback, group);
    }
    return widget;
}
