/*
 * Runs a tile from pointer moves and releases, with three things tracked apart: whether it is
 * enabled, whether the pointer is over it, and the look it has. A move onto the tile starts the
 * pulse if it is enabled and calls the hover callback either way. A move off it or a release
 * brings an enabled tile back to its normal look.
 */
#include "game/shell/buttons/StateButton.h"

#include "framework/core/actions/FadeLoopAction.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "framework/widgets/panels/Dialog.h"

JIGSAW_DEFINE_CLASS_INFO(StateButton, Sprite)

StateButton::StateButton(int x, int y, PixelBuffer* image, void* userData,
                         WidgetCallback clickCallback, WidgetCallback disabledClickCallback,
                         WidgetCallback hoverCallback)
    : Sprite(x, y, image)
    , overlays_(*this)
    , userData_(userData)
    , clickCallback_(clickCallback)
    , disabledClickCallback_(disabledClickCallback)
    , hoverCallback_(hoverCallback) {
    setupFrameStrip(kFrameCount);
    setFrame(kDisabledFrame);
}

StateButton::~StateButton() {
    Dialog::removeListenerFromEveryDialog(this);
}

void StateButton::setButtonEnabled(bool enabled) {
    // Enabling changes the frame but leaves state_ at kDisabled; the next move onto or off the
    // tile settles it.
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    setFrame(enabled ? kEnabledFrame : kDisabledFrame);
    if (!enabled) {
        state_ = kDisabled;
    }
}

void StateButton::mouseMove(int x, int y, int /*keys*/) {
    if (!hitTest(x, y)) {
        if (enabled_ && state_ != kNormal) {
            calmDown();
        }
        over_ = false;
        return;
    }
    // Further moves on the tile stop here, so the pulse is not started twice. After a release it
    // also stays still until the pointer has left and come back.
    if (over_) {
        return;
    }
    over_ = true;
    if (enabled_) {
        if (state_ != kHovered) {
            state_ = kHovered;
            setFrame(kEnabledFrame);
        }
        // One pulse takes 350 + 250 = 600 ms.
        runAction(new FadeLoopAction(kPulseAlphaA, kPulseAlphaB, kPulseUpMs, kPulseDownMs, 0, 0));
    }
    if (hoverCallback_) {
        hoverCallback_(userData_, this);
    }
}

bool StateButton::leftUp(int x, int y, int /*keys*/) {
    const bool hit = hitTest(x, y);
    if (hit) {
        // The callback may open a dialog that takes the screen's tiles away meanwhile.
        Holder<StateButton> keep(this);
        // Read once, before the callback, so the sound fits the kind of click even if the callback
        // changes the tile's state.
        if (enabled_) {
            if (clickCallback_) {
                clickCallback_(userData_, this);
            }
            playWidgetSound(kClickSound, kSoundSection);
        } else {
            if (disabledClickCallback_) {
                disabledClickCallback_(userData_, this);
            }
            playWidgetSound(kDisabledSound, kSoundSection);
        }
    }
    if (enabled_ && state_ != kNormal) {
        calmDown();
    }
    return hit;
}

// Puts up the enabled frame, so callers check enabled_ first.
void StateButton::calmDown() {
    state_ = kNormal;
    setFrame(kEnabledFrame);
    // The pulse can stop at any alpha from 0 to 255, so opacity is restored once it is gone.
    clearActions();
    setAlpha(255);
}

Sprite* StateButton::addOverlay(const std::string& name, int x, int y, PixelBuffer* image,
                                int frameCount, int frame) {
    return overlays_.add(name, x, y, image, frameCount, frame);
}

void StateButton::removeOverlay(const std::string& name) {
    overlays_.remove(name);
}
