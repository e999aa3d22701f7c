#include "framework/core/audio/SoundSample.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/objects/Buffer.h"
#include "framework/core/objects/Holder.h"

JIGSAW_DEFINE_CLASS_INFO(SoundSample, GameNode)

SoundSample::~SoundSample() {
    freeSample();
}

void SoundSample::freeSample() {
    if (sample_ != platform::kNoSample) {
        platform::soundDevice().freeSample(sample_);
        sample_ = platform::kNoSample;
    }
}

int SoundSample::load(FileSystem* fileSystem, [[maybe_unused]] int sampleMode,
                      const std::string& name, int accessMode) {
    if (!isSoundAvailable()) {
        return 1;
    }
    // Loading again replaces the sample held.
    freeSample();
    platform::SoundDevice& device = platform::soundDevice();
    if (fileSystem) {
        Holder<Buffer> data(new Buffer());
        // loadFile answers true when it failed.
        if (!fileSystem->loadFile(name, *data, accessMode)) {
            sample_ = device.loadSample({data->data(), data->size()});
        }
    } else {
        sample_ = device.loadSampleFile(name);
    }
    return hasSample() ? 0 : kLoadFailed;
}

int SoundSample::play(int volume, int pan, bool loop) {
    if (!isSoundAvailable()) {
        return -1;
    }
    if (!hasSample()) {
        lastChannel_ = -1;
        return -1;
    }
    // A full-volume centred play and any other take the same road: the device sets volume and
    // pan afresh on every play, so a channel never keeps a louder or off-centre setting.
    const int channelVolume = volume_ * volume / 255;
    lastChannel_ = platform::soundDevice().playSample(sample_, channelVolume, pan, loop);
    return lastChannel_;
}
