#pragma once

#include "framework/core/nodes/GameNode.h"
#include "platform/audio/SoundDevice.h"

#include <string>

class FileSystem;

// One loaded sound effect with its own volume (0 to 255), held by a sound resource and played
// by buttons, sliders and screens. It is a node only so that it can be kept like one; it does
// nothing as a node.
class SoundSample : public GameNode {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // What load returns when no sample was made.
    static constexpr int kLoadFailed = static_cast<int>(0x80004005u);

    SoundSample() = default;
    // Frees the sample before the node goes.
    ~SoundSample() override;

    // Loads the sample named `name`: read whole through `fileSystem` in `accessMode` (0: the
    // file system's own mode), or straight from the path when there is no file system. 0 on
    // success; 1 when there is no sound, kLoadFailed when the file cannot be read or decoded.
    // The sound output decodes every sample into its own format, so `sampleMode` asks for
    // nothing more. Safe to call on the resource loader thread.
    int load(FileSystem* fileSystem, int sampleMode, const std::string& name, int accessMode = 0);

    // Plays the sample at volume x this sample's volume / 255 and at `pan` (128 is the centre).
    // The channel, or -1 when there is no sound or no sample.
    int play(int volume, int pan, bool loop);

    int getVolume() const { return volume_; }
    void setVolume(int volume) { volume_ = volume; }
    int getLastChannel() const { return lastChannel_; }
    bool hasSample() const { return sample_ != platform::kNoSample; }

private:
    void freeSample();

    platform::SampleId sample_ = platform::kNoSample;
    int lastChannel_ = -1;
    int volume_ = 255;
};
