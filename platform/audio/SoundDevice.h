#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Handles of loaded effect samples and open music streams; the zero handle is none.
enum class SampleId : std::uint32_t {};
enum class StreamId : std::uint32_t {};
inline constexpr SampleId kNoSample{0};
inline constexpr StreamId kNoStream{0};

// The game's sound output: short effect samples played on a fixed set of mixing channels, and
// music streamed from files. Volumes and pans run from 0 to 255; a pan of 128 is the centre.
//
// Until `open` succeeds (and after `close`) every call does nothing and returns its failure
// value, so a machine without sound runs the game silent.
//
// Only one music stream is audible at a time. A stream played while another one is audible
// waits, silent, and takes over as soon as it is given a volume above zero (the old one is then
// cut) or the audible one stops. The game's cross-fades let the old track fade out before the
// new one rises, so they sound as intended.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Starts the output at `mixRate` Hz with `channels` effect channels. False leaves the device
    // closed.
    virtual bool open(int mixRate, int channels) = 0;
    // Stops everything, frees every sample and stream and closes the output.
    virtual void close() = 0;

    // The master volume of every effect channel; music is not affected.
    virtual void setEffectsVolume(int volume) = 0;

    // A sample decoded from a whole sound file in memory, or read from a path.
    virtual SampleId loadSample(std::span<const std::uint8_t> bytes) = 0;
    virtual SampleId loadSampleFile(const std::string& path) = 0;
    virtual void freeSample(SampleId sample) = 0;
    // Plays the sample on a free channel (the oldest one when all are busy), with the channel's
    // volume and pan set afresh. The channel, or -1.
    virtual int playSample(SampleId sample, int volume, int pan, bool loop) = 0;

    // A music stream read from a file as it plays; a looping stream starts again at its end.
    virtual StreamId openStream(const std::string& path, bool loop) = 0;
    // Starts the stream from its position (the beginning unless set) and returns its channel,
    // which is never one of the effect channels; -1 on failure. A stream that already plays
    // goes on and returns its channel again.
    virtual int playStream(StreamId stream) = 0;
    // Stopping puts the stream back to its beginning. Both false for an unknown stream; a
    // closed stream's handle is void.
    virtual bool stopStream(StreamId stream) = 0;
    virtual bool closeStream(StreamId stream) = 0;
    virtual bool setStreamPosition(StreamId stream, std::uint32_t milliseconds) = 0;

    // The volume of one channel, an effect channel or a music stream's, ignoring the effects'
    // master volume.
    virtual void setChannelVolume(int channel, int volume) = 0;
};

// The device in use: the SDL mixer unless a test installed another one.
SoundDevice& soundDevice();

// Installs `replacement` (not owned) as the device; null puts the SDL mixer back.
void setSoundDevice(SoundDevice* replacement);

// The mixer's volume scale (0 to 128) for a game volume of 0 to 255, rounded to nearest.
inline constexpr int kMixerFullVolume = 128;
int mixerVolume(int volume);

// The left and right gains (0 to 255) for a pan of 0 (left) to 255 (right). The centre keeps
// both sides at full gain, so a centred sample sounds exactly as an unpanned one.
struct StereoGains {
    std::uint8_t left;
    std::uint8_t right;
    bool operator==(const StereoGains&) const = default;
};
StereoGains panGains(int pan);

} // namespace platform
