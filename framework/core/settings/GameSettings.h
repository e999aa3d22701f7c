#pragma once

#include "framework/core/objects/Object.h"

class ConfigNode;

// The player's settings: full screen, the full-screen warning, hardware surfaces, hints, and
// the effect and music volumes (0 to 255); beside them the screen depth asked for. The settings
// store owns the record, saves it whenever a dialog or the title bar changes it, and reads it back
// once at start-up.
//
// A plain record, not reference counted, although it answers with a class descriptor of its
// own whose base is Object's.
class GameSettings {
public:
    static const ClassInfo kClassInfo;

    GameSettings() = default;
    GameSettings(const GameSettings&) = default;
    GameSettings& operator=(const GameSettings&) = default;

    virtual const ClassInfo* classInfo() const { return &kClassInfo; }
    virtual ~GameSettings() = default;

    // Adds the Boolean leaves "fullscreen", "fullscreenwarning", "usehardware", "usehints"
    // ("true" or "false") and the Integer leaves "soundvolume" and "musicvolume".
    virtual void writeTo(ConfigNode& node) const;
    // Reads each of the six names the node has as a number, and "bitdepth"; a flag is on when
    // it is not 0. Names the node lacks keep their values.
    virtual void readFrom(const ConfigNode& node);
    virtual void copyFrom(const GameSettings& other);

    virtual bool getFullScreen() const { return fullscreen_; }
    virtual bool getFullScreenWarning() const { return fullscreenWarning_; }
    virtual bool getUseHardware() const { return useHardware_; }
    virtual bool getUseHints() const { return useHints_; }
    virtual int getSoundVolume() const { return soundVolume_; }
    virtual int getMusicVolume() const { return musicVolume_; }

    virtual void setFullScreen(bool on) { fullscreen_ = on; }
    virtual void setFullScreenWarning(bool on) { fullscreenWarning_ = on; }
    virtual void setUseHardware(bool on) { useHardware_ = on; }
    virtual void setUseHints(bool on) { useHints_ = on; }
    virtual void setSoundVolume(int volume) { soundVolume_ = volume; }
    virtual void setMusicVolume(int volume) { musicVolume_ = volume; }

    // The screen depth asked for, in bits: 16 or 32, or 0 (or anything else) for the
    // desktop's. No dialog offers it, so the game reads it but never writes it: it stays in
    // the registry as whoever chose it left it, beside the six values the game saves.
    virtual int getBitDepth() const { return bitDepth_; }
    virtual void setBitDepth(int bits) { bitDepth_ = bits; }
    // The same choice as the display takes it (its preferred bytes per pixel): 2, 4, or 0 for
    // the desktop's depth.
    int preferredBytesPerPixel() const;

private:
    bool fullscreen_ = false;
    bool fullscreenWarning_ = true;
    bool useHardware_ = true;
    bool useHints_ = true;
    int soundVolume_ = 128;
    int musicVolume_ = 128;
    int bitDepth_ = 0;
};
