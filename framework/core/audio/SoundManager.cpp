#include "framework/core/audio/SoundManager.h"

#include <algorithm>
#include <atomic>
#include <utility>

JIGSAW_DEFINE_CLASS_INFO(SoundManager, Object)

namespace {
// Samples load on the resource loader thread, so the flag is read there too.
std::atomic<bool> soundAvailable{false};

float fadeStep(float from, float to, int ms) {
    return std::max(from, to) / static_cast<float>(std::max(ms, 1));
}
} // namespace

bool isSoundAvailable() {
    return soundAvailable.load();
}

SoundManager* SoundManager::create(int /*directXVersion*/, int mixRate, int maxChannels) {
    // A manager made before closes the output when it goes: let it go before starting again.
    releaseInstance();
    soundAvailable = platform::soundDevice().open(mixRate, maxChannels);
    return install(new SoundManager());
}

SoundManager::~SoundManager() {
    stopSlot(current_);
    stopSlot(next_);
    close();
}

void SoundManager::close() {
    soundAvailable = false;
    platform::soundDevice().close();
}

void SoundManager::setSoundVolume(int volume) {
    effectVolume_ = volume;
    platform::soundDevice().setEffectsVolume(volume);
}

void SoundManager::setMusicVolume(int volume) {
    current_.volume = volume;
    next_.volume = volume;
    applyVolume(current_);
    applyVolume(next_);
}

void SoundManager::fadeMusicTo(float target, int ms) {
    current_.targetFactor = target;
    current_.step = fadeStep(current_.currentFactor, target, ms);
}

void SoundManager::fadeMusic(float from, float to, int ms) {
    current_.currentFactor = from;
    current_.targetFactor = to;
    current_.step = fadeStep(from, to, ms);
}

bool SoundManager::playMusic(const std::string& fileName, int streamMode) {
    if (crossFading_) {
        stopSlot(current_);
        stopSlot(next_);
        crossFading_ = false;
    }
    return startInSlot(current_, fileName, streamMode);
}

void SoundManager::crossFadeMusic(int fadeOutMs, float targetFactor, int fadeInMs,
                                  const std::string& fileName, int startDelayMs, int streamMode) {
    if (fileName == next_.fileName) {
        return;
    }
    nextStartDelay_ = startDelayMs;
    if (crossFading_) {
        // The music that was fading in takes the current slot and fades out from where it is.
        stopSlot(current_);
        std::swap(current_, next_);
    }
    crossFading_ = true;

    current_.targetFactor = 0.0f;
    current_.step = fadeStep(current_.currentFactor, 0.0f, fadeOutMs);
    next_.currentFactor = 0.0f;
    next_.targetFactor = targetFactor;
    next_.step = fadeStep(targetFactor, 0.0f, fadeInMs);
    startInSlot(next_, fileName, streamMode);
}

void SoundManager::update(int elapsedMs) {
    fadeSlot(current_, elapsedMs);
    if (crossFading_ && nextStartDelay_ > 0) {
        // The new music waits silent; when its delay runs out it starts again from the top.
        // A delay that ends exactly on this frame counts as run out.
        nextStartDelay_ -= elapsedMs;
        if (nextStartDelay_ <= 0) {
            if (next_.hasStream()) {
                platform::soundDevice().setStreamPosition(next_.stream, 0);
            }
            nextStartDelay_ = 0;
        }
    } else {
        fadeSlot(next_, elapsedMs);
    }
    if (crossFading_ && current_.atTarget() && next_.atTarget()) {
        finishCrossFade();
    }
}

void SoundManager::fadeSlot(MusicStream& slot, int elapsedMs) {
    const float before = slot.currentFactor;
    if (slot.currentFactor < slot.targetFactor) {
        slot.currentFactor =
            std::min(slot.currentFactor + elapsedMs * slot.step, slot.targetFactor);
    } else if (slot.currentFactor > slot.targetFactor) {
        slot.currentFactor =
            std::max(slot.currentFactor - elapsedMs * slot.step, slot.targetFactor);
    }
    if (slot.currentFactor != before) {
        applyVolume(slot);
    }
}

void SoundManager::finishCrossFade() {
    stopSlot(current_);
    std::swap(current_, next_);
    crossFading_ = false;
}

bool SoundManager::startInSlot(MusicStream& slot, const std::string& fileName, int streamMode) {
    if (!isSoundAvailable()) {
        return false;
    }
    platform::SoundDevice& device = platform::soundDevice();
    if (!fileName.empty() && fileName != slot.fileName) {
        stopSlot(slot);
        slot.stream = device.openStream(fileName, (streamMode & kStreamLoop) != 0);
        if (!slot.hasStream()) {
            slot.fileName.clear();
            return false;
        }
        slot.fileName = fileName;
    }
    if (slot.hasStream()) {
        slot.channel = device.playStream(slot.stream);
        applyVolume(slot);
    }
    return slot.channel >= 0;
}

// The slot lets go of its stream whether or not the device managed to stop it: keeping the
// handle would make the next start open a second stream while the first may still play.
void SoundManager::stopSlot(MusicStream& slot) {
    if (!slot.hasStream()) {
        return;
    }
    platform::SoundDevice& device = platform::soundDevice();
    device.stopStream(slot.stream);
    device.closeStream(slot.stream);
    slot.stream = platform::kNoStream;
    slot.channel = -1;
    slot.fileName.clear();
}

void SoundManager::applyVolume(MusicStream& slot) {
    if (slot.hasStream()) {
        platform::soundDevice().setChannelVolume(slot.channel, slot.effectiveVolume());
    }
}
