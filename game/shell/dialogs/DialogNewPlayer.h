#pragma once

#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/panels/Dialog.h"

class ConfigNode;
class InputLabel;
class Scene;
class Sprite;

// Asks for a player's name and makes that player current: a new player for a new name, the
// existing one for a name already taken. It shows the current player's name to begin with; OK
// is enabled while the name is not empty. Enter in the field is OK.
//
// The scene keeps it once made: OK only takes it off the screen, so the next opening shows the
// same dialog with the name last typed. After OK the title screen greets the player, and an
// open players dialog lists the players again.
class DialogNewPlayer : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinitionId = "DIALOGNEWPLAYER";
    static constexpr const char* kNameField = "INPUTNAME";
    static constexpr const char* kOkButton = "OK_BUTTON";
    static constexpr const char* kFieldImage = "DIALOG_BG_INPUTLABEL";
    static constexpr const char* kFieldSection = "dialogs";
    static constexpr int kCursorOnMs = 300;
    static constexpr int kCursorOffMs = 300;
    // The longest name the field takes whatever its definition allows: a character may take
    // three in the escaped name that names the player's file, so every name typed fits a file.
    static constexpr int kMaxNameLength =
        static_cast<int>(PlayerManager::kMaxEscapedNameLength / 3);

    explicit DialogNewPlayer(ConfigNode& definition);
    ~DialogNewPlayer() override;

    // Shown, the field takes typing at once.
    bool enter() override;

    // The new-player dialog of `scene`, got or made and shown (unless it shows it already);
    // null when the definition makes no such dialog. The title screen opens it so when there
    // is no player yet.
    static DialogNewPlayer* show(Scene& scene);

    // OK: makes or selects the player of the typed name. An empty name does nothing.
    static void onOk(void* dialog, Sprite* button);
    // The field's change callback: OK is enabled while the name is not empty.
    static void onNameChanged(void* dialog, Sprite* input);

    InputLabel* getNameField() const { return nameField_; }

private:
    static void onEnterKey(void* dialog, InputLabel* field);
    void setUpNameField();
    void accept();

    InputLabel* nameField_ = nullptr;
};
