#pragma once

#include "framework/core/input/InputListener.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/shell/buttons/NamedOverlays.h"

#include <string>

class PixelBuffer;

// A tile of the challenge and collection screens: the picture of a category or a collection
// group, a two-frame strip (enabled on top, locked below), with state icons laid over it. An
// enabled tile pulses while the pointer is on it and fires its click callback on a release on
// it; a locked one fires its locked-click callback instead. Both kinds tell the hover callback
// when the pointer comes onto them. A release counts without a press on the tile before it.
//
// Whether the tile is enabled is the tile's own flag (setButtonEnabled): a locked tile still
// hears the pointer. The listener's flag (setEnabled) stays the input handler's affair.
class StateButton : public Sprite, public InputListener {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum State : int { kNormal = 0, kHovered = 1, kDisabled = 2 };
    static constexpr int kEnabledFrame = 0;
    static constexpr int kDisabledFrame = 1;
    static constexpr int kFrameCount = 2;
    // The pulse under the pointer: from transparent to opaque and back, without rests.
    static constexpr int kPulseAlphaA = 0;
    static constexpr int kPulseAlphaB = 255;
    static constexpr int kPulseUpMs = 350;
    static constexpr int kPulseDownMs = 250;
    static constexpr const char* kSoundSection = "defaultSection";
    static constexpr const char* kClickSound = "SOUNDFX_BUTTON_CLICK";
    static constexpr const char* kDisabledSound = "SOUNDFX_DISABLED_BUTTON";

    // At (x, y), locked, showing the locked frame of `image`. The hover callback may be null.
    StateButton(int x, int y, PixelBuffer* image, void* userData, WidgetCallback clickCallback,
                WidgetCallback disabledClickCallback, WidgetCallback hoverCallback);
    // Leaves every input group it is in.
    ~StateButton() override;

    // Shows the enabled or the locked frame; a locked tile stops being hovered.
    void setButtonEnabled(bool enabled);
    bool isButtonEnabled() const { return enabled_; }

    void mouseMove(int x, int y, int keys) override;
    bool leftUp(int x, int y, int keys) override;

    // See NamedOverlays.
    Sprite* addOverlay(const std::string& name, int x, int y, PixelBuffer* image, int frameCount,
                       int frame);
    void removeOverlay(const std::string& name);
    Sprite* findOverlay(const std::string& name) const { return overlays_.find(name); }
    const NamedOverlays& overlays() const { return overlays_; }

    // Set by the challenge screen when the category of the tile has just been finished, so the
    // next showing of its state plays the finished animation.
    bool justFinished = false;

    int getState() const { return state_; }
    bool isPointerOver() const { return over_; }
    void* getUserData() const { return userData_; }

private:
    // Back to the normal look: no pulse, fully opaque.
    void calmDown();

    NamedOverlays overlays_;
    bool over_ = false;
    int state_ = kDisabled;
    bool enabled_ = false;
    void* userData_;
    WidgetCallback clickCallback_;
    WidgetCallback disabledClickCallback_;
    WidgetCallback hoverCallback_;
};
