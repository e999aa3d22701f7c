/*
 * Plays effect samples on SDL_mixer's channels and streams music through its single music player,
 * which the open streams have to share. Public calls take the lock and work on two tables keyed by
 * handle; the private stream helpers expect the lock to be held already, because the mutex cannot
 * be taken twice by one thread. A stream is stopped, waiting or audible, and `audible_` names the
 * one holding the music player. playStream makes a stream audible or queues it, and a later stop
 * or volume change hands the player over.
 */
#include "platform/audio/SdlSoundDevice.h"

#include "platform/files/Paths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <filesystem>

namespace platform {

namespace {

// Music streams get channel numbers of their own, far above any effect channel.
constexpr int kFirstMusicChannel = 1 << 20;

constexpr int kOutputChannels = 2;
constexpr int kChunkBytes = 2048;

// Mix_PlayMusic takes the number of plays, so 1 means a single pass and -1 repeats until halted.
// Mix_PlayChannel takes the number of repeats instead, which is why playSample passes 0 for a
// single pass.
int musicLoops(bool loop) {
    return loop ? -1 : 1;
}

} // namespace

SdlSoundDevice::~SdlSoundDevice() {
    close();
}

bool SdlSoundDevice::open(int mixRate, int channels) {
    std::lock_guard lock(mutex_);
    // Opening again while open succeeds without applying the new rate or channel count.
    if (open_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("sound start failed: %s", SDL_GetError());
        return false;
    }
    // Without the ogg decoder only wave files play; the game still runs.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(mixRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkBytes) != 0) {
        SDL_Log("sound start failed: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Keeps the count the mixer reports, which setChannelVolume uses as its upper bound.
    channels_ = Mix_AllocateChannels(channels);
    open_ = true;
    return true;
}

void SdlSoundDevice::close() {
    std::lock_guard lock(mutex_);
    if (!open_) {
        return;
    }
    // Teardown runs in the opposite order to open: playback halts, chunks and music are freed
    // while the mixer is still up, then the mixer and SDL's audio go down. `nextHandle_` is not
    // reset, so a handle from before the close does not match a sample or stream made after
    // reopening.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, chunk] : samples_) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [id, stream] : streams_) {
        Mix_FreeMusic(stream.music);
    }
    samples_.clear();
    streams_.clear();
    audible_ = kNoStream;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

void SdlSoundDevice::setEffectsVolume(int volume) {
    std::lock_guard lock(mutex_);
    if (open_) {
        Mix_MasterVolume(mixerVolume(volume));
    }
}

// Takes ownership of the chunk; null stands for a failed load. The device may have been closed
// while the caller was decoding, so `open_` is tested again under the lock, and an unwanted chunk
// is freed here.
SampleId SdlSoundDevice::addSample(Mix_Chunk* chunk) {
    if (!chunk) {
        return kNoSample;
    }
    std::lock_guard lock(mutex_);
    if (!open_) {
        Mix_FreeChunk(chunk);
        return kNoSample;
    }
    const std::uint32_t id = nextHandle_++;
    samples_[id] = chunk;
    return SampleId{id};
}

bool SdlSoundDevice::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

// Samples are decoded outside the lock: a long one loading on the resource thread must not
// hold up the sounds the main thread plays meanwhile.
SampleId SdlSoundDevice::loadSample(std::span<const std::uint8_t> bytes) {
    // SDL_RWFromConstMem takes its size as an int, hence the upper limit. isOpen releases the lock
    // before returning, so it only spares pointless decoding; addSample makes the binding check.
    if (!isOpen() || bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return kNoSample;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        return kNoSample;
    }
    // Closed here rather than by the mixer, which leaks it when it cannot decode the data.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return addSample(chunk);
}

SampleId SdlSoundDevice::loadSampleFile(const std::string& path) {
    if (!isOpen()) {
        return kNoSample;
    }
    return addSample(Mix_LoadWAV(path.c_str()));
}

void SdlSoundDevice::freeSample(SampleId sample) {
    std::lock_guard lock(mutex_);
    const auto found = samples_.find(static_cast<std::uint32_t>(sample));
    if (found == samples_.end()) {
        return;
    }
    // The mixer stops every channel that still plays the chunk before freeing it.
    Mix_FreeChunk(found->second);
    samples_.erase(found);
}

int SdlSoundDevice::playSample(SampleId sample, int volume, int pan, bool loop) {
    std::lock_guard lock(mutex_);
    const auto found = samples_.find(static_cast<std::uint32_t>(sample));
    if (found == samples_.end()) {
        return -1;
    }
    // The argument -1 means all channels rather than one group. Taking the oldest channel cuts off
    // the sound it was playing. If both lookups fail, as with no channels allocated, nothing
    // plays.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
    }
    if (channel < 0) {
        return -1;
    }
    // A channel keeps the volume and pan of its last sound: set both before it starts.
    Mix_Volume(channel, mixerVolume(volume));
    const StereoGains gains = panGains(pan);
    Mix_SetPanning(channel, gains.left, gains.right);
    return Mix_PlayChannel(channel, found->second, loop ? -1 : 0);
}

StreamId SdlSoundDevice::openStream(const std::string& path, bool loop) {
    std::lock_guard lock(mutex_);
    if (!open_) {
        return kNoStream;
    }
    // The game names its music relative to its own folder, which is the data folder here.
    const std::filesystem::path resolved = std::filesystem::path(path).is_absolute()
                                               ? std::filesystem::path(path)
                                               : dataFolder() / path;
    Mix_Music* music = Mix_LoadMUS(resolved.c_str());
    if (!music) {
        return kNoStream;
    }
    const std::uint32_t id = nextHandle_++;
    Stream& stream = streams_[id];
    stream.music = music;
    stream.loop = loop;
    return StreamId{id};
}

SdlSoundDevice::Stream* SdlSoundDevice::findStream(StreamId id) {
    const auto found = streams_.find(static_cast<std::uint32_t>(id));
    return found == streams_.end() ? nullptr : &found->second;
}

int SdlSoundDevice::channelOf(StreamId id) const {
    // Puts the handle into the channel number, so handle 3 becomes 1048576 + 3 = 1048579;
    // setChannelVolume subtracts the same base to find the stream again.
    return kFirstMusicChannel + static_cast<int>(id);
}

bool SdlSoundDevice::makeAudible(StreamId id, Stream& stream) {
    // The music must be playing before its position can be set, because Mix_SetMusicPosition acts
    // on the current music. It takes seconds, so a `startMs` of 1500 becomes 1.5.
    if (Mix_PlayMusic(stream.music, musicLoops(stream.loop)) != 0) {
        stream.state = StreamState::Stopped;
        if (audible_ == id) {
            audible_ = kNoStream;
        }
        return false;
    }
    Mix_VolumeMusic(mixerVolume(stream.volume));
    if (stream.startMs > 0) {
        Mix_SetMusicPosition(stream.startMs / 1000.0);
    }
    stream.state = StreamState::Audible;
    audible_ = id;
    return true;
}

// Cuts the stream that is heard now; it counts as stopped from then on.
void SdlSoundDevice::silenceAudible() {
    // Handles start at 1, so kNoStream finds nothing and this also works when no stream is heard.
    // Unlike stopLocked it promotes no waiting stream, because its caller starts one itself.
    if (Stream* old = findStream(audible_)) {
        old->state = StreamState::Stopped;
        old->startMs = 0;
    }
    Mix_HaltMusic();
    audible_ = kNoStream;
}

int SdlSoundDevice::playStream(StreamId id) {
    std::lock_guard lock(mutex_);
    Stream* stream = findStream(id);
    if (!stream) {
        return -1;
    }
    if (stream->state == StreamState::Stopped) {
        if (audible_ != kNoStream) {
            // A waiting stream still gets its channel number back, since raising the volume on
            // that channel is what makes it heard. Playing it again while it waits does not renew
            // its place.
            stream->state = StreamState::Waiting;
            stream->waitingSince = ++playCount_;
        } else if (!makeAudible(id, *stream)) {
            return -1;
        }
    }
    return channelOf(id);
}

void SdlSoundDevice::stopLocked(Stream& stream) {
    const bool wasAudible = stream.state == StreamState::Audible;
    stream.state = StreamState::Stopped;
    stream.startMs = 0;
    if (!wasAudible) {
        return;
    }
    Mix_HaltMusic();
    audible_ = kNoStream;
    // Of the streams waiting to be heard, the one asked for last takes over.
    StreamId next = kNoStream;
    // Play counts start at 1, so 0 is below any waiting stream's count. With streams waiting since
    // 4 and 7, the second starts and the first keeps waiting.
    std::uint64_t latest = 0;
    for (auto& [otherId, other] : streams_) {
        if (other.state == StreamState::Waiting && other.waitingSince > latest) {
            latest = other.waitingSince;
            next = StreamId{otherId};
        }
    }
    if (Stream* waiting = findStream(next)) {
        makeAudible(next, *waiting);
    }
}

bool SdlSoundDevice::stopStream(StreamId id) {
    std::lock_guard lock(mutex_);
    Stream* stream = findStream(id);
    if (!stream) {
        return false;
    }
    stopLocked(*stream);
    return true;
}

bool SdlSoundDevice::closeStream(StreamId id) {
    std::lock_guard lock(mutex_);
    Stream* stream = findStream(id);
    if (!stream) {
        return false;
    }
    // Stopping first moves `audible_` off this stream and may start a waiting one. The table entry
    // goes last because `stream` points into it.
    stopLocked(*stream);
    Mix_FreeMusic(stream->music);
    streams_.erase(static_cast<std::uint32_t>(id));
    return true;
}

bool SdlSoundDevice::setStreamPosition(StreamId id, std::uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    Stream* stream = findStream(id);
    if (!stream) {
        return false;
    }
    stream->startMs = milliseconds;
    // A stopped or waiting stream only remembers the position; makeAudible applies it when the
    // stream starts.
    if (stream->state != StreamState::Audible) {
        return true;
    }
    // Starting again from the new position works for every format, seekable or not.
    return makeAudible(id, *stream);
}

void SdlSoundDevice::setChannelVolume(int channel, int volume) {
    std::lock_guard lock(mutex_);
    if (!open_ || channel < 0) {
        return;
    }
    if (channel < kFirstMusicChannel) {
        if (channel < channels_) {
            Mix_Volume(channel, mixerVolume(volume));
        }
        return;
    }
    const StreamId id{static_cast<std::uint32_t>(channel - kFirstMusicChannel)};
    Stream* stream = findStream(id);
    if (!stream) {
        return;
    }
    // Stored before any start, because makeAudible reads the volume from the stream. A waiting
    // stream given 0 goes on waiting.
    stream->volume = volume;
    if (stream->state == StreamState::Audible) {
        Mix_VolumeMusic(mixerVolume(volume));
    } else if (stream->state == StreamState::Waiting && volume > 0) {
        silenceAudible();
        makeAudible(id, *stream);
    }
}

StreamId SdlSoundDevice::audibleStream() const {
    std::lock_guard lock(mutex_);
    return audible_;
}

} // namespace platform
