#include "framework/core/CoreClasses.h"

#include "framework/core/ClassRegistry.h"
#include "framework/core/PropertyStore.h"

void registerCoreClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registerPropertyKinds(registry);
}
