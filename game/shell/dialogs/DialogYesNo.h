#pragma once

#include "game/jigsaw/dialogs/DialogVantry.h"

// A question with a yes and a no button that slides in from the right. The screen or dialog
// that asks it wires both buttons (Dialog::connect with the dialog's own group) before it adds
// the dialog; the dialog itself does nothing on either.
class DialogYesNo : public DialogVantry {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kYesButton = "DIALOG_YES_BUTTON";
    static constexpr const char* kNoButton = "DIALOG_NO_BUTTON";

    // The questions the game asks by definition name.
    static constexpr const char* kQuitGame = "DIALOGQUIT";
    static constexpr const char* kFullScreen = "DIALOGFULLSCREEN";
    static constexpr const char* kQuitPuzzle = "DIALOGQUITPUZZLE";
    static constexpr const char* kContinueSavedGame = "DIALOGCONTINUEGAME";

    explicit DialogYesNo(ConfigNode& definition);
};
