/*
 * Takes the place of the sound device in tests: it plays nothing, logs device calls as text with
 * their results, and keeps enough state to answer them plausibly. Samples and streams draw their
 * handles from one counter, and 0 stands for failure. Loading and opening succeed only between a
 * successful open and the next close, and the fail flags and missingFiles let a test force errors.
 * The queries at the end read the state without adding to the log.
 */
#include "tests/support/RecordingSoundDevice.h"

using platform::SampleId;
using platform::StreamId;

namespace {

std::string flag(bool value) {
    return value ? "true" : "false";
}

std::uint32_t raw(SampleId id) {
    return static_cast<std::uint32_t>(id);
}

std::uint32_t raw(StreamId id) {
    return static_cast<std::uint32_t>(id);
}

} // namespace

RecordingSoundDevice::RecordingSoundDevice() {
    // The program holds a pointer to this object from here on, so the destructor has to withdraw
    // it.
    platform::setSoundDevice(this);
}

RecordingSoundDevice::~RecordingSoundDevice() {
    platform::setSoundDevice(nullptr);
}

void RecordingSoundDevice::record(std::string call) {
    calls_.push_back(std::move(call));
}

bool RecordingSoundDevice::open(int mixRate, int channels) {
    // Logged before the outcome is acted on, so a refused open appears in the log too.
    record("open(" + std::to_string(mixRate) + ", " + std::to_string(channels) + ") -> " +
           flag(!failOpen));
    if (failOpen) {
        return false;
    }
    open_ = true;
    mixRate_ = mixRate;
    channels_ = channels;
    return true;
}

void RecordingSoundDevice::close() {
    record("close()");
    open_ = false;
    // Samples are dropped, but streams are only marked closed, so a test can still look at them
    // through stream(). The handle counter is not reset, which keeps an old handle from matching
    // something loaded after a reopen.
    samples_.clear();
    for (auto& [id, stream] : streams_) {
        stream.playing = false;
        stream.closed = true;
    }
}

void RecordingSoundDevice::setEffectsVolume(int volume) {
    record("setEffectsVolume(" + std::to_string(volume) + ")");
    // On a closed device the call is logged but the stored volume stays as it was.
    if (open_) {
        effectsVolume_ = volume;
    }
}

SampleId RecordingSoundDevice::loadSample(std::span<const std::uint8_t> bytes) {
    std::uint32_t id = 0;
    if (open_ && !bytes.empty()) {
        id = nextHandle_++;
        samples_[id].assign(bytes.begin(), bytes.end());
    }
    record("loadSample(" + std::to_string(bytes.size()) + " bytes) -> " + std::to_string(id));
    return SampleId{id};
}

SampleId RecordingSoundDevice::loadSampleFile(const std::string& path) {
    std::uint32_t id = 0;
    if (open_ && !missingFiles.contains(path)) {
        id = nextHandle_++;
        // The file is not read: indexing creates an empty entry, so sampleBytes gives an empty
        // vector for this handle, not null.
        samples_[id];
    }
    record("loadSampleFile(" + path + ") -> " + std::to_string(id));
    return SampleId{id};
}

void RecordingSoundDevice::freeSample(SampleId sample) {
    record("freeSample(" + std::to_string(raw(sample)) + ")");
    samples_.erase(raw(sample));
}

int RecordingSoundDevice::playSample(SampleId sample, int volume, int pan, bool loop) {
    int channel = -1;
    // The channel count must be above zero because it is the divisor below.
    if (open_ && samples_.contains(raw(sample)) && channels_ > 0) {
        channel = nextEffectChannel_;
        // Channels are handed out in turn, whether or not an earlier sound would still be playing:
        // with two channels, 0 is followed by 1 and 1 by 0.
        nextEffectChannel_ = (nextEffectChannel_ + 1) % channels_;
        plays_.push_back(Play{sample, volume, pan, loop, channel});
    }
    record("playSample(" + std::to_string(raw(sample)) + ", " + std::to_string(volume) + ", " +
           std::to_string(pan) + ", " + flag(loop) + ") -> " + std::to_string(channel));
    return channel;
}

StreamId RecordingSoundDevice::openStream(const std::string& path, bool loop) {
    std::uint32_t id = 0;
    if (open_ && !missingFiles.contains(path)) {
        id = nextHandle_++;
        Stream& stream = streams_[id];
        stream.path = path;
        stream.loop = loop;
    }
    record("openStream(" + path + ", " + flag(loop) + ") -> " + std::to_string(id));
    return StreamId{id};
}

// Treats a closed stream like an unknown handle. Since close() marks the streams closed, the
// callers need no check of open_.
RecordingSoundDevice::Stream* RecordingSoundDevice::find(StreamId id) {
    const auto found = streams_.find(raw(id));
    return found == streams_.end() || found->second.closed ? nullptr : &found->second;
}

int RecordingSoundDevice::playStream(StreamId id) {
    int channel = -1;
    if (Stream* stream = find(id)) {
        stream->playing = true;
        // The channel is derived from the handle, so stream 3 plays on kFirstMusicChannel + 3 and
        // setChannelVolume can subtract to get back to the stream.
        stream->channel = kFirstMusicChannel + static_cast<int>(raw(id));
        ++stream->plays;
        channel = stream->channel;
    }
    record("playStream(" + std::to_string(raw(id)) + ") -> " + std::to_string(channel));
    return channel;
}

bool RecordingSoundDevice::stopStream(StreamId id) {
    Stream* stream = find(id);
    // With failStops set the stream keeps playing at its position, and the caller gets false just
    // as for an unknown handle.
    const bool ok = stream && !failStops;
    if (ok) {
        stream->playing = false;
        stream->position = 0;
    }
    record("stopStream(" + std::to_string(raw(id)) + ") -> " + flag(ok));
    return ok;
}

bool RecordingSoundDevice::closeStream(StreamId id) {
    Stream* stream = find(id);
    // A stream that cannot be closed goes on as it was; one that closes stops first.
    const bool ok = stream && !failCloses;
    if (ok) {
        stream->playing = false;
        stream->closed = true;
    }
    record("closeStream(" + std::to_string(raw(id)) + ") -> " + flag(ok));
    return ok;
}

bool RecordingSoundDevice::setStreamPosition(StreamId id, std::uint32_t milliseconds) {
    Stream* stream = find(id);
    if (stream) {
        stream->position = milliseconds;
    }
    record("setStreamPosition(" + std::to_string(raw(id)) + ", " + std::to_string(milliseconds) +
           ") -> " + flag(stream != nullptr));
    return stream != nullptr;
}

void RecordingSoundDevice::setChannelVolume(int channel, int volume) {
    record("setChannelVolume(" + std::to_string(channel) + ", " + std::to_string(volume) + ")");
    if (!open_ || channel < 0) {
        return;
    }
    // Numbers below kFirstMusicChannel belong to effects. Their volume is kept even for a channel
    // that has played nothing yet.
    if (channel < kFirstMusicChannel) {
        effectChannelVolumes_[channel] = volume;
        return;
    }
    // A number that leads to no open stream is ignored, though the call is already in the log.
    if (Stream* stream = find(StreamId{static_cast<std::uint32_t>(channel - kFirstMusicChannel)})) {
        stream->volume = volume;
    }
}

const std::vector<std::uint8_t>* RecordingSoundDevice::sampleBytes(SampleId sample) const {
    const auto found = samples_.find(raw(sample));
    return found == samples_.end() ? nullptr : &found->second;
}

std::size_t RecordingSoundDevice::liveSamples() const {
    return samples_.size();
}

// Unlike find, this also returns closed streams, so a test can check how one ended.
const RecordingSoundDevice::Stream* RecordingSoundDevice::stream(StreamId id) const {
    const auto found = streams_.find(raw(id));
    return found == streams_.end() ? nullptr : &found->second;
}

const RecordingSoundDevice::Stream* RecordingSoundDevice::streamOf(const std::string& path) const {
    const Stream* latest = nullptr;
    for (const auto& [id, stream] : streams_) {
        if (!stream.closed && stream.path == path) {
            // The loop goes on after a match, so if a path is open more than once the last one in
            // map order is returned.
            latest = &stream;
        }
    }
    return latest;
}

std::size_t RecordingSoundDevice::liveStreams() const {
    std::size_t count = 0;
    for (const auto& [id, stream] : streams_) {
        count += stream.closed ? 0 : 1;
    }
    return count;
}

int RecordingSoundDevice::effectChannelVolume(int channel) const {
    const auto found = effectChannelVolumes_.find(channel);
    // -1 tells a channel whose volume was never set from one set to 0.
    return found == effectChannelVolumes_.end() ? -1 : found->second;
}
