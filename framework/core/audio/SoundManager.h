#pragma once

#include "framework/core/frames/SceneHandler.h"
#include "framework/core/objects/Singleton.h"
#include "platform/audio/SoundDevice.h"

#include <string>

// True once the sound output has started. Until then, and after it closed, every music start
// and every sample load and play does nothing: the game runs silent.
bool isSoundAvailable();

// One music slot: an open stream, its volume (0 to 255) and a fade factor that scales it. The
// factor moves towards its target by `step` per millisecond.
struct MusicStream {
    platform::StreamId stream = platform::kNoStream;
    int channel = -1;
    int volume = 255;
    float targetFactor = 1.0f;
    float currentFactor = 1.0f;
    float step = 0.0f;
    std::string fileName;

    bool hasStream() const { return stream != platform::kNoStream; }
    bool atTarget() const { return currentFactor == targetFactor; }
    // The volume the stream plays at: its volume scaled by the factor, cut toward zero.
    int effectiveVolume() const { return static_cast<int>(volume * currentFactor); }
};

// Starts the sound output and plays the music: a current slot and, during a cross-fade, the
// next one fading in while the current one fades out. As the last per-frame handler it moves
// the music towards its fade targets every frame.
class SoundManager : public SceneHandler, public Singleton<SoundManager> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The stream mode bit that makes music loop; the game always plays its music with it.
    static constexpr int kStreamLoop = 0x2;

    // Starts the output at `mixRate` Hz with `maxChannels` effect channels (a failure leaves
    // the game silent) and makes the manager. `directXVersion` is ignored: there is only one
    // sound output to choose.
    static SoundManager* create(int directXVersion, int mixRate, int maxChannels);
    // Stops and closes both slots' streams, then closes the output.
    ~SoundManager() override;

    void start() override {}
    void update(int elapsedMs) override;
    void stop() override {}
    virtual void close();

    // The effects' master volume, 0 to 255.
    void setSoundVolume(int volume);
    int getSoundVolume() const { return effectVolume_; }
    // The music volume of both slots, 0 to 255, applied at once to the streams that play.
    void setMusicVolume(int volume);

    // Fades the current music from where it is to `target` in `ms` milliseconds; the step is
    // measured against the larger end, so a fade between two non-zero factors is quicker.
    void fadeMusicTo(float target, int ms);
    // The same, starting from `from`.
    void fadeMusic(float from, float to, int ms);

    // Plays `fileName` as the current music, ending a cross-fade first. A file already open in
    // the slot is not opened again. False when there is no sound or the file cannot be played.
    bool playMusic(const std::string& fileName, int streamMode);

    // Fades the current music out over `fadeOutMs` while `fileName` starts silent in the next
    // slot, goes back to its beginning after `startDelayMs` and then rises to `targetFactor`
    // over `fadeInMs`. The new music becomes the current one when both fades are done. Asking
    // again for the music that is already fading in does nothing.
    void crossFadeMusic(int fadeOutMs, float targetFactor, int fadeInMs,
                        const std::string& fileName, int startDelayMs, int streamMode);

    const MusicStream& currentMusic() const { return current_; }
    const MusicStream& nextMusic() const { return next_; }
    bool isCrossFading() const { return crossFading_; }

private:
    SoundManager() = default;

    bool startInSlot(MusicStream& slot, const std::string& fileName, int streamMode);
    void stopSlot(MusicStream& slot);
    void applyVolume(MusicStream& slot);
    void fadeSlot(MusicStream& slot, int elapsedMs);
    void finishCrossFade();

    int effectVolume_ = 255;
    MusicStream current_;
    MusicStream next_;
    bool crossFading_ = false;
    int nextStartDelay_ = 0;
};
