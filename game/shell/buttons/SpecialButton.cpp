/*
 * Extends the button's press with an answer for the disabled state.
 */
#include "game/shell/buttons/SpecialButton.h"

#include "framework/widgets/controls/WidgetSound.h"

JIGSAW_DEFINE_CLASS_INFO(SpecialButton, Button)

SpecialButton::SpecialButton(ConfigNode& definition)
    : Button(definition) {}

bool SpecialButton::leftDown(int x, int y, int keys, bool doubleClick) {
    Button::leftDown(x, y, keys, doubleClick);
    // Asked after the base press, whose own result is dropped; only a hit while disabled goes on
    // to return true.
    if (isButtonEnabled() || !hitTest(x, y)) {
        return false;
    }
    playWidgetSound(kDisabledSound, kSoundSection);
    if (disabledClickCallback_) {
        disabledClickCallback_(getUserData(), this);
    }
    return true;
}
