/*
 * Checks how a SoundSample gets its bytes and plays them, with a recording device standing in for
 * real sound output. A load goes from the sample through the file system, when one is passed, to
 * the device, which keeps the bytes and logs the calls; the tests then read that record. The sound
 * manager and the file system are singletons, so the fixture makes a new pair before each test and
 * releases both after it. A failed load, or a device that will not open, has to leave a sample
 * that is empty and plays nothing.
 */
#include "framework/core/audio/SoundSample.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/files/Scrambler.h"
#include "framework/core/objects/Buffer.h"
#include "framework/core/objects/Holder.h"
#include "tests/support/RecordingSoundDevice.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNormalSampleMode = 0x130;

// The members are built before SetUp runs and destroyed after TearDown, so the device and the
// scratch folder outlast both singletons.
class SoundSampleTest : public testing::Test {
protected:
    void SetUp() override {
        SoundManager::create(0, 44100, 32);
        fileSystem = FileSystem::create("", kModePlainFile);
    }
    void TearDown() override {
        FileSystem::releaseInstance();
        SoundManager::releaseInstance();
    }

    // A sample of `volume` loaded from a file of the scratch folder.
    Holder<SoundSample> loadedSample(int volume) {
        writeWholeFile(scratch / "click.wav", "RIFF click");
        Holder<SoundSample> sample(new SoundSample());
        sample->setVolume(volume);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_EQ(sample->load(fileSystem, kNormalSampleMode, (scratch / "click.wav").string()), 0);
        return sample;
    }

    RecordingSoundDevice device;
    ScratchFolder scratch;
    FileSystem* fileSystem = nullptr;
};

TEST_F(SoundSampleTest, PlaysAtItsOwnVolumeScaledByTheCallersAndAtThePanAsked) {
    const struct {
        int sampleVolume, volume, pan;
        bool loop;
        int playedVolume;
    } cases[] = {
        {255, 255, 128, false, 255},                             // the buttons' sounds
        {255, 128, 128, false, 128}, {100, 200, 128, false, 78}, // 100 x 200 / 255, cut toward zero
        {194, 255, 0, true, 194},    {255, 0, 255, false, 0},
    };
    for (const auto& c : cases) {
        Holder<SoundSample> sample = loadedSample(c.sampleVolume);
        const int channel = sample->play(c.volume, c.pan, c.loop);
        // Stops the test here if nothing was played, since back() on an empty list is undefined.
        ASSERT_FALSE(device.plays().empty());
        const auto& played = device.plays().back();
        EXPECT_EQ(played.volume, c.playedVolume) << c.sampleVolume << " x " << c.volume;
        EXPECT_EQ(played.pan, c.pan);
        EXPECT_EQ(played.loop, c.loop);
        EXPECT_EQ(channel, played.channel);
        EXPECT_EQ(sample->getLastChannel(), channel);
    }
}

TEST_F(SoundSampleTest, LoadsThroughTheFileSystemInTheModeAskedWithoutChangingItsOwn) {
    const std::string bytes = "RIFF scrambled click";
    std::string stored = bytes;
    scrambleBuffer(stored.size(), reinterpret_cast<std::uint8_t*>(stored.data()));
    // The stored name carries the ".!" ending of scrambled files, while the load below asks for
    // plain "pause.wav"; the mode decides which file is opened.
    writeWholeFile(scratch / "pause.wav.!", stored);

    Holder<SoundSample> sample(new SoundSample());
    // The file system was created in plain mode, so the last argument has to override that for
    // this one load. Without it the load would look for an unscrambled "pause.wav", which does not
    // exist.
    ASSERT_EQ(sample->load(fileSystem, kNormalSampleMode, (scratch / "pause.wav").string(),
                           kModeScrambledFile),
              0);
    EXPECT_EQ(fileSystem->getMode(), kModePlainFile);
    const auto* loaded = device.sampleBytes(platform::SampleId{1});
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded->begin(), loaded->end()), bytes);
}

TEST_F(SoundSampleTest, WithoutAFileSystemTheOutputReadsThePathItself) {
    Holder<SoundSample> sample(new SoundSample());
    EXPECT_EQ(sample->load(nullptr, kNormalSampleMode, "media/sounds/click.wav"), 0);
    // The device is handed the path as given, and the "-> 1" in its log is the id it answered
    // with.
    EXPECT_EQ(device.calls().back(), "loadSampleFile(media/sounds/click.wav) -> 1");

    device.missingFiles.insert("media/sounds/gone.wav");
    Holder<SoundSample> missing(new SoundSample());
    EXPECT_EQ(missing->load(nullptr, kNormalSampleMode, "media/sounds/gone.wav"),
              SoundSample::kLoadFailed);
}

TEST_F(SoundSampleTest, ASampleThatDidNotLoadPlaysNothing) {
    Holder<SoundSample> sample = loadedSample(255);
    // Playing once first gives the sample a real last channel, so the -1 checked at the end shows
    // that a refused play overwrites it.
    EXPECT_GE(sample->play(255, 128, false), 0);
    // Loading again replaces the sample; a file that is not there leaves none.
    EXPECT_EQ(sample->load(fileSystem, kNormalSampleMode, (scratch / "none.wav").string()),
              SoundSample::kLoadFailed);
    EXPECT_FALSE(sample->hasSample());
    EXPECT_EQ(device.liveSamples(), 0u);
    EXPECT_EQ(sample->play(255, 128, false), -1);
    EXPECT_EQ(sample->getLastChannel(), -1);
}

TEST_F(SoundSampleTest, TheSampleIsFreedWithItsNode) {
    {
        Holder<SoundSample> sample = loadedSample(255);
        EXPECT_EQ(device.liveSamples(), 1u);
    }
    EXPECT_EQ(device.liveSamples(), 0u);
}

TEST_F(SoundSampleTest, WithoutSoundNothingLoadsOrPlays) {
    Holder<SoundSample> sample = loadedSample(255);
    SoundManager::releaseInstance();
    // Has to be set before create, which is when the device is opened. The sample loaded above
    // stays alive across the change of manager and must still cope with being played.
    device.failOpen = true;
    SoundManager::create(0, 44100, 32);

    EXPECT_EQ(sample->play(255, 128, false), -1);
    Holder<SoundSample> silent(new SoundSample());
    // The file exists, written by loadedSample above, so only the silent device can be the reason
    // that nothing loads. The result is 1 instead of the usual 0.
    EXPECT_EQ(silent->load(fileSystem, kNormalSampleMode, (scratch / "click.wav").string()), 1);
    EXPECT_FALSE(silent->hasSample());
}

} // namespace
