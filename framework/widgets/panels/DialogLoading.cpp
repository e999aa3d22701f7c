#include "framework/widgets/panels/DialogLoading.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/widgets/DefinitionReading.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(DialogLoading, Dialog)

DialogLoading::DialogLoading(ConfigNode& definition)
    : Dialog(definition) {
    if (const ConfigLeaf* time = findAttribute(definition, "time")) {
        time_ = time->toInt();
    }
}

bool DialogLoading::enter() {
    countdown_ = time_;
    return true;
}

void DialogLoading::update(int elapsedMs) {
    // Held at 0 once the time is over, so a dialog left up for long never runs the count out
    // of range.
    countdown_ = std::max(countdown_ - elapsedMs, 0);
    if (isDone() && callback_) {
        callback_(userData_, this);
    }
}

bool DialogLoading::isDone() {
    ResourceManager* manager = ResourceManager::get();
    // Without a resource manager there is nothing to wait for.
    const bool loaded = !manager || manager->isLoadingDone();
    return loaded && countdown_ <= 0;
}

void DialogLoading::setCallback(void* userData, Callback callback) {
    userData_ = userData;
    callback_ = callback;
}
