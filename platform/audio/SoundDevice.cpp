/*
 * Chooses between an installed sound device and the built-in mixer, and scales game volumes and
 * pans for mixing.
 */
#include "platform/audio/SoundDevice.h"

#include "platform/audio/SdlSoundDevice.h"

#include <algorithm>

namespace platform {

namespace {
SdlSoundDevice& mixer() {
    static SdlSoundDevice device;
    return device;
}
SoundDevice* installed = nullptr;
} // namespace

SoundDevice& soundDevice() {
    return installed ? *installed : mixer();
}

void setSoundDevice(SoundDevice* replacement) {
    installed = replacement;
}

int mixerVolume(int volume) {
    volume = std::clamp(volume, 0, 255);
    return (volume * kMixerFullVolume + 127) / 255;
}

StereoGains panGains(int pan) {
    pan = std::clamp(pan, 0, 255);
    // Only the side away from the pan is lowered: 64 gives left 255 and right (64 * 255 + 64) /
    // 128 = 128.
    if (pan <= 128) {
        return {255, static_cast<std::uint8_t>((pan * 255 + 64) / 128)};
    }
    return {static_cast<std::uint8_t>(((255 - pan) * 255 + 63) / 127), 255};
}

} // namespace platform
