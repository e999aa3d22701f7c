/*
 * Turns a widget's sound name into a sample at the moment of playing and starts it, treating a
 * failed lookup as silence.
 */
#include "framework/widgets/controls/WidgetSound.h"

#include "framework/core/audio/SoundSample.h"
#include "framework/widgets/sprites/ResourceLookup.h"

namespace {

constexpr int kFullVolume = 255;
constexpr int kCentre = 128;

} // namespace

void playWidgetSound(const std::string& name, const std::string& section) {
    if (name.empty()) {
        return;
    }
    if (SoundSample* sample = findSoundResource(name, section)) {
        sample->play(kFullVolume, kCentre, false);
    }
}
