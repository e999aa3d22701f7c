#pragma once

#include "framework/widgets/controls/Button.h"

// A definition button that also answers while it is disabled: a press on it then plays the
// disabled sound and calls its disabled-click callback (with the button's own user data), so
// the title screen can say why its collection button does not lead anywhere yet.
class SpecialButton : public Button {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kSoundSection = "defaultSection";
    static constexpr const char* kDisabledSound = "SOUNDFX_DISABLED_BUTTON";

    explicit SpecialButton(ConfigNode& definition);

    // Null leaves only the disabled sound.
    void setDisabledClickCallback(WidgetCallback callback) { disabledClickCallback_ = callback; }
    WidgetCallback getDisabledClickCallback() const { return disabledClickCallback_; }

    // The button's own press; while disabled, a press on it is consumed and answered as above.
    // A press on the enabled button goes on to the listeners after it.
    bool leftDown(int x, int y, int keys, bool doubleClick) override;

private:
    WidgetCallback disabledClickCallback_ = nullptr;
};
