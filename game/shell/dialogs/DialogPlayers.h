#pragma once

#include "game/jigsaw/dialogs/DialogVantry.h"

#include <array>
#include <string>

class ConfigNode;
class Player;
class Scene;
class Sprite;
class TextButton;

// The players: five name buttons in the order of the player list, "-" on those no player
// fills, the current player's in red. A click on a name makes that player current at once;
// ADD asks for a new player (while there are fewer than five), REMOVE deletes the selected one
// (while there are at least two; removing the current player makes another one current first),
// and OK greets the current player on the title screen, opens or closes the title screen's
// collection button for that player and closes.
//
// The buttons are tracked by their place in the list, never by the text they show, so a player
// named "-" is a player like any other.
class DialogPlayers : public DialogVantry {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinitionId = "DIALOGPLAYERS";
    static constexpr int kNameButtonCount = 5;
    // The name buttons are "BUTTON_NAME0" to "BUTTON_NAME4".
    static constexpr const char* kNameButtonPrefix = "BUTTON_NAME";
    static constexpr const char* kAddButton = "ADD_BUTTON";
    static constexpr const char* kRemoveButton = "REMOVE_BUTTON";
    static constexpr const char* kOkButton = "OK_BUTTON";
    // What a name button shows when no player fills it.
    static constexpr const char16_t* kNoPlayerText = u"-";
    static constexpr int kCurrentPlayerColour = 0xFF0000;
    static constexpr int kOtherPlayerColour = 0x000000;
    // The most players the game keeps.
    static constexpr int kMaxPlayers = kNameButtonCount;

    explicit DialogPlayers(ConfigNode& definition);
    ~DialogPlayers() override;

    // The players dialog of `scene`, got or made and shown (unless it shows it already); null
    // when the definition makes no such dialog. The title screen's change-player button opens
    // it so.
    static DialogPlayers* show(Scene& scene);

    // Shows the player list on the name buttons, the current player selected, and enables
    // ADD and REMOVE as the number of players allows.
    void refreshList();

    // The buttons' callbacks; the user data is the dialog.
    static void onNameButton(void* dialog, Sprite* button);
    static void onAdd(void* dialog, Sprite* button);
    static void onRemove(void* dialog, Sprite* button);
    static void onOk(void* dialog, Sprite* button);

    // The name button `index` (0 to 4), or null when the definition lacks it.
    TextButton* getNameButton(int index) const;
    // The place in the list of the selected name button, or -1.
    int getSelectedIndex() const { return selected_; }

    // The name of the name button `index` (0 to 4).
    static std::string nameButtonName(int index);

private:
    void wire();
    void select(int index);
    // The player the filled name button `index` shows, or null.
    Player* playerAt(int index) const;

    std::array<TextButton*, kNameButtonCount> nameButtons_{};
    // Buttons 0 to filled_ - 1 show a player.
    int filled_ = 0;
    int selected_ = -1;
};

// `node` as the players dialog, or null when it is of another kind.
DialogPlayers* asDialogPlayers(GameNode* node);
