#pragma once

// The sounds the shell's buttons play, recorded: the fixture's resource manager holds the
// samples, and is shut down before the recording device goes.

#include "framework/core/resources/ResourceManager.h"
#include "tests/framework/widgets/WidgetSounds.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <string>
#include <vector>

namespace shelltest {

class ShellSoundFixture : public ShellScreenFixture {
protected:
    void SetUp() override {
        ShellScreenFixture::SetUp();
        for (const char* name : {"SOUNDFX_BUTTON_CLICK", "SOUNDFX_DISABLED_BUTTON"}) {
            sounds.add(resources, name, "defaultSection");
        }
    }
    void TearDown() override {
        ResourceManager::shutdown();
        ShellScreenFixture::TearDown();
    }

    std::vector<std::string> played() const { return sounds.played(); }

    widgettest::WidgetSounds sounds;
};

} // namespace shelltest
