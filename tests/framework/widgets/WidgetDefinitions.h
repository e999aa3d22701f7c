#pragma once

// Widgets made from definition text through the class registry, as screens and dialogs make
// theirs.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/objects/Holder.h"
#include "framework/widgets/WidgetClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace widgettest {

// The class registry with the core and widget classes, for as long as the object lives.
class WidgetRegistry {
public:
    WidgetRegistry() {
        ClassRegistry::create();
        registerCoreClasses();
        registerWidgetClasses();
    }
    ~WidgetRegistry() {
        ClassRegistry::releaseInstance();
        PropertyStore::tables().clear();
    }
    WidgetRegistry(const WidgetRegistry&) = delete;
    WidgetRegistry& operator=(const WidgetRegistry&) = delete;
};

// The object the definition `id` among `definitions` (elements as they stand inside a file's
// root) makes; null, and a failed expectation, when it is not a T.
template <typename T>
Holder<T> makeFromText(const std::string& definitions, const std::string& id) {
    Holder<ConfigDocument> document(new ConfigDocument);
    document->loadFromText("<root>" + definitions + "</root>");
    Holder<Object> made(ClassRegistry::get()->createFromNode(document->findChild(id)));
    EXPECT_TRUE(isKindOf<T>(made.get())) << id;
    return Holder<T>(isKindOf<T>(made.get()) ? static_cast<T*>(made.get()) : nullptr);
}

} // namespace widgettest
