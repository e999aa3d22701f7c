#pragma once

#include "platform/audio/SoundDevice.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A sound device that plays nothing and remembers everything: each call in order, every sample
// played, and the state of every stream. It can be told to fail the way real output fails.
// Installed as the game's sound device for the lifetime of the object.
class RecordingSoundDevice : public platform::SoundDevice {
public:
    // Effect channels are numbered from 0; music channels from this number up.
    static constexpr int kFirstMusicChannel = 1000;

    struct Stream {
        std::string path;
        bool loop = false;
        bool playing = false;
        bool closed = false;
        int channel = -1;
        int volume = 255;
        std::uint32_t position = 0;
        int plays = 0;
    };

    struct Play {
        platform::SampleId sample;
        int volume;
        int pan;
        bool loop;
        int channel;
    };

    RecordingSoundDevice();
    ~RecordingSoundDevice() override;
    RecordingSoundDevice(const RecordingSoundDevice&) = delete;
    RecordingSoundDevice& operator=(const RecordingSoundDevice&) = delete;

    // Failures to act out.
    bool failOpen = false;
    bool failStops = false;
    bool failCloses = false;
    std::set<std::string> missingFiles;

    bool open(int mixRate, int channels) override;
    void close() override;
    void setEffectsVolume(int volume) override;
    platform::SampleId loadSample(std::span<const std::uint8_t> bytes) override;
    platform::SampleId loadSampleFile(const std::string& path) override;
    void freeSample(platform::SampleId sample) override;
    int playSample(platform::SampleId sample, int volume, int pan, bool loop) override;
    platform::StreamId openStream(const std::string& path, bool loop) override;
    int playStream(platform::StreamId stream) override;
    bool stopStream(platform::StreamId stream) override;
    bool closeStream(platform::StreamId stream) override;
    bool setStreamPosition(platform::StreamId stream, std::uint32_t milliseconds) override;
    void setChannelVolume(int channel, int volume) override;

    bool isOpen() const { return open_; }
    int mixRate() const { return mixRate_; }
    int channels() const { return channels_; }
    int effectsVolume() const { return effectsVolume_; }

    // Every call with its arguments and result, such as "playStream(2) -> 1001".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    const std::vector<Play>& plays() const { return plays_; }
    // The bytes a live sample was loaded from (empty for a file sample).
    const std::vector<std::uint8_t>* sampleBytes(platform::SampleId sample) const;
    std::size_t liveSamples() const;

    const Stream* stream(platform::StreamId id) const;
    // The open (not closed) stream of a file, the latest if several; null when none.
    const Stream* streamOf(const std::string& path) const;
    std::size_t liveStreams() const;
    // The volume last set on an effect channel; -1 when never set.
    int effectChannelVolume(int channel) const;

private:
    Stream* find(platform::StreamId id);
    void record(std::string call);

    bool open_ = false;
    int mixRate_ = 0;
    int channels_ = 0;
    int effectsVolume_ = 255;
    int nextEffectChannel_ = 0;
    std::uint32_t nextHandle_ = 1;
    std::vector<std::string> calls_;
    std::vector<Play> plays_;
    std::map<std::uint32_t, std::vector<std::uint8_t>> samples_;
    std::map<std::uint32_t, Stream> streams_;
    std::map<int, int> effectChannelVolumes_;
};
