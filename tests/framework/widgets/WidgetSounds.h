#pragma once

// Sound samples held by the resource manager and played through the recording sound device,
// so a test can tell which widget sounds played and in what order.

#include "framework/core/audio/SoundManager.h"
#include "framework/core/audio/SoundSample.h"
#include "framework/core/objects/Holder.h"
#include "tests/framework/widgets/WidgetTestResources.h"
#include "tests/support/RecordingSoundDevice.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace widgettest {

// The sound output started on a recording device for as long as the object lives. Declare it
// before the ResourceScope whose samples it plays, so the samples go before the device.
class WidgetSounds {
public:
    WidgetSounds() { SoundManager::create(0, 44100, 32); }
    ~WidgetSounds() { SoundManager::releaseInstance(); }
    WidgetSounds(const WidgetSounds&) = delete;
    WidgetSounds& operator=(const WidgetSounds&) = delete;

    // A loaded sample named `name` in section `section` of `resources`.
    void add(ResourceScope& resources, const std::string& name, const std::string& section) {
        Holder<SoundSample> sample(new SoundSample());
        sample->load(nullptr, 0x130, name + ".wav");
        // The device names the sample it made in its record of the call: "... -> id".
        const std::string& call = device_.calls().back();
        names_[static_cast<std::uint32_t>(std::stoul(call.substr(call.rfind(' ') + 1)))] = name;
        resources.add(name, section, sample.get());
    }

    // The names of the samples played so far, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const RecordingSoundDevice::Play& play : device_.plays()) {
            const auto found = names_.find(static_cast<std::uint32_t>(play.sample));
            names.push_back(found != names_.end() ? found->second : "?");
        }
        return names;
    }
    const RecordingSoundDevice& device() const { return device_; }

private:
    RecordingSoundDevice device_;
    std::map<std::uint32_t, std::string> names_;
};

} // namespace widgettest
