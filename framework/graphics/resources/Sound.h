#pragma once

#include "framework/core/audio/SoundSample.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/resources/Resource.h"

// A sound-effect resource: one sample with its own volume ("volume", 0-255, kept as the low
// byte of the number written).
class Sound : public Resource {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The sample format asked of the sound output: 16-bit, mono, signed.
    static constexpr int kSampleMode = 0x130;

    explicit Sound(ConfigNode& definition);
    ~Sound() override;

    // Without sound output, or when the file cannot be read or decoded, the load sets the
    // error flag; the sample is kept either way and plays nothing.
    void load() override;
    // The SoundSample, or null.
    Object* getObject() const override;
    void unload() override;
    std::string describe() const override;

    int volume() const { return volume_; }
    SoundSample* sample() const { return sample_.get(); }

private:
    Holder<SoundSample> sample_;
    int volume_ = 255;
};
