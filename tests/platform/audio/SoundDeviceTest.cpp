#include "platform/audio/SoundDevice.h"

#include "platform/audio/SdlSoundDevice.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::kNoSample;
using platform::kNoStream;
using platform::StereoGains;

TEST(SoundLevels, VolumesMapOntoTheMixerScale) {
    const struct {
        int volume;
        int mixer;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {128, 64}, {194, 97}, {254, 127}, {255, 128}, {300, 128}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::mixerVolume(c.volume), c.mixer) << "volume " << c.volume;
    }
}

TEST(SoundLevels, PanKeepsTheCentreAtFullGainOnBothSides) {
    const struct {
        int pan;
        StereoGains gains;
    } cases[] = {{0, {255, 0}},     {-1, {255, 0}},    {64, {255, 128}}, {128, {255, 255}},
                 {129, {253, 255}}, {192, {126, 255}}, {255, {0, 255}},  {999, {0, 255}}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::panGains(c.pan), c.gains) << "pan " << c.pan;
    }
}

// A short 16-bit mono wave file of a soft tone.
std::string waveFile(int milliseconds) {
    const int rate = 44100;
    const std::uint32_t frames = rate * milliseconds / 1000;
    const std::uint32_t dataBytes = frames * 2;
    std::string out;
    auto word = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    out += "RIFF";
    word(36 + dataBytes, 4);
    out += "WAVEfmt ";
    word(16, 4);
    word(1, 2);        // PCM
    word(1, 2);        // mono
    word(rate, 4);     // frames a second
    word(rate * 2, 4); // bytes a second
    word(2, 2);        // bytes a frame
    word(16, 2);       // bits a sample
    out += "data";
    word(dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double tone = std::sin(i * 2.0 * 3.14159265358979 * 440.0 / rate);
        word(static_cast<std::uint16_t>(static_cast<std::int16_t>(tone * 3000)), 2);
    }
    return out;
}

class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* previous = std::getenv("SDL_AUDIODRIVER")) {
            previous_ = previous;
        }
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() { ::setenv("SDL_AUDIODRIVER", previous_.c_str(), 1); }

private:
    std::string previous_ = "dummy";
};

// The real mixer on SDL's silent driver: start, effects from memory, and the hand-over of the
// one audible music stream during a cross-fade.
TEST(SdlSoundDevice, PlaysEffectsAndHandsMusicOverOnTheDummyDriver) {
    ScratchFolder scratch;
    platform::SdlSoundDevice device;
    {
        ScopedAudioDriver missing("no-such-driver");
        EXPECT_FALSE(device.open(44100, 32));
    }
    // A device that did not start stays silent.
    EXPECT_EQ(device.openStream((scratch / "none.wav").string(), true), kNoStream);
    EXPECT_EQ(device.playSample(kNoSample, 255, 128, false), -1);

    ASSERT_TRUE(device.open(44100, 32));
    device.setEffectsVolume(194);

    const std::string effect = waveFile(50);
    const auto sample =
        device.loadSample({reinterpret_cast<const std::uint8_t*>(effect.data()), effect.size()});
    ASSERT_NE(sample, kNoSample);
    const int first = device.playSample(sample, 200, 0, false);
    const int second = device.playSample(sample, 255, 128, true);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(device.loadSample(garbage), kNoSample);

    writeWholeFile(scratch / "old.wav", waveFile(2000));
    writeWholeFile(scratch / "new.wav", waveFile(2000));
    EXPECT_EQ(device.openStream((scratch / "missing.ogg").string(), true), kNoStream);
    // Relative names are the game's own music, found in its data folder.
    const auto shipped = device.openStream("media/sounds/music_menu.ogg", true);
    EXPECT_NE(shipped, kNoStream);
    EXPECT_TRUE(device.closeStream(shipped));
    const auto oldTrack = device.openStream((scratch / "old.wav").string(), true);
    const auto newTrack = device.openStream((scratch / "new.wav").string(), true);
    ASSERT_NE(oldTrack, kNoStream);
    ASSERT_NE(newTrack, kNoStream);

    const int oldChannel = device.playStream(oldTrack);
    ASSERT_GE(oldChannel, 32);
    EXPECT_EQ(device.playStream(oldTrack), oldChannel);
    EXPECT_EQ(device.audibleStream(), oldTrack);

    // The new track starts silent and waits while the old one fades out...
    const int newChannel = device.playStream(newTrack);
    ASSERT_GE(newChannel, 32);
    EXPECT_NE(newChannel, oldChannel);
    device.setChannelVolume(newChannel, 0);
    device.setChannelVolume(oldChannel, 40);
    EXPECT_EQ(device.audibleStream(), oldTrack);
    // ...and takes over, from its start, once it is given a volume.
    EXPECT_TRUE(device.setStreamPosition(newTrack, 0));
    device.setChannelVolume(newChannel, 255);
    EXPECT_EQ(device.audibleStream(), newTrack);
    EXPECT_TRUE(device.stopStream(oldTrack));
    EXPECT_TRUE(device.closeStream(oldTrack));
    EXPECT_EQ(device.audibleStream(), newTrack);
    EXPECT_FALSE(device.stopStream(oldTrack));

    // A stream waiting behind the audible one is heard when that one stops.
    const int oldAgain = device.playStream(device.openStream((scratch / "old.wav").string(), true));
    EXPECT_GE(oldAgain, 32);
    EXPECT_EQ(device.audibleStream(), newTrack);
    EXPECT_TRUE(device.stopStream(newTrack));
    EXPECT_NE(device.audibleStream(), kNoStream);
    EXPECT_NE(device.audibleStream(), newTrack);

    device.freeSample(sample);
    EXPECT_EQ(device.playSample(sample, 255, 128, false), -1);
    device.close();
    EXPECT_EQ(device.audibleStream(), kNoStream);
    EXPECT_FALSE(device.closeStream(newTrack));
}

} // namespace
