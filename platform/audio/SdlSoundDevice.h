#pragma once

#include "platform/audio/SoundDevice.h"

#include <mutex>
#include <unordered_map>

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

// The sound device over SDL_mixer. Samples may be loaded on the resource loader thread while
// the main thread plays, so the device's tables are guarded by its lock (decoding is not).
class SdlSoundDevice final : public SoundDevice {
public:
    SdlSoundDevice() = default;
    ~SdlSoundDevice() override;
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    bool open(int mixRate, int channels) override;
    void close() override;
    void setEffectsVolume(int volume) override;

    SampleId loadSample(std::span<const std::uint8_t> bytes) override;
    SampleId loadSampleFile(const std::string& path) override;
    void freeSample(SampleId sample) override;
    int playSample(SampleId sample, int volume, int pan, bool loop) override;

    StreamId openStream(const std::string& path, bool loop) override;
    int playStream(StreamId stream) override;
    bool stopStream(StreamId stream) override;
    bool closeStream(StreamId stream) override;
    bool setStreamPosition(StreamId stream, std::uint32_t milliseconds) override;
    void setChannelVolume(int channel, int volume) override;

    // The stream that is heard now, if any.
    StreamId audibleStream() const;

private:
    enum class StreamState { Stopped, Waiting, Audible };

    struct Stream {
        _Mix_Music* music = nullptr;
        bool loop = false;
        int volume = 255;
        std::uint32_t startMs = 0;
        StreamState state = StreamState::Stopped;
        std::uint64_t waitingSince = 0;
    };

    bool isOpen() const;
    SampleId addSample(Mix_Chunk* chunk);
    Stream* findStream(StreamId id);
    int channelOf(StreamId id) const;
    bool makeAudible(StreamId id, Stream& stream);
    void silenceAudible();
    void stopLocked(Stream& stream);

    mutable std::mutex mutex_;
    bool open_ = false;
    int channels_ = 0;
    std::uint32_t nextHandle_ = 1;
    std::uint64_t playCount_ = 0;
    std::unordered_map<std::uint32_t, Mix_Chunk*> samples_;
    std::unordered_map<std::uint32_t, Stream> streams_;
    StreamId audible_ = kNoStream;
};

} // namespace platform
