/*
 * Shows the player manager's list on a fixed row of name buttons and turns clicks into changes of
 * the manager's current player. The dialog itself keeps only positions, filled_ and selected_, so
 * refreshList() has to run after the list changes, as it does after a removal here and after OK in
 * the new-player dialog. Callbacks go from a position through playerAt() to a player, then act on
 * the manager by name; a null from playerAt() means there is no player to act on.
 */
#include "game/shell/dialogs/DialogPlayers.h"

#include "framework/core/objects/TextConversion.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/Scene.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/shell/dialogs/DialogNewPlayer.h"
#include "game/shell/dialogs/TitleScreenLink.h"

#include <algorithm>
#include <vector>

JIGSAW_DEFINE_CLASS_INFO(DialogPlayers, DialogVantry)

namespace {

// The static empty list stands in when there is no manager, so callers can count and index without
// a null check of their own.
const std::vector<Holder<Player>>& playerList() {
    static const std::vector<Holder<Player>> none;
    const PlayerManager* players = PlayerManager::get();
    return players ? players->players() : none;
}

int playerCount() {
    return static_cast<int>(playerList().size());
}

// A definition may lack a name button, so null is accepted; a button without a label still gets
// its colour.
void showName(TextButton* button, const std::u16string& text, int colour) {
    if (!button) {
        return;
    }
    if (Label* label = button->getLabel()) {
        label->setText(text);
    }
    button->setTextColor(colour);
}

} // namespace

std::string DialogPlayers::nameButtonName(int index) {
    return kNameButtonPrefix + std::to_string(index);
}

DialogPlayers::DialogPlayers(ConfigNode& definition)
    : DialogVantry(definition) {
    // The buttons must be looked up before refreshList(), which writes the names through these
    // pointers.
    for (int i = 0; i < kNameButtonCount; ++i) {
        nameButtons_[static_cast<std::size_t>(i)] =
            findComponentOf<TextButton>(*this, nameButtonName(i));
    }
    refreshList();
    wire();
}

DialogPlayers::~DialogPlayers() = default;

void DialogPlayers::wire() {
    for (int i = 0; i < kNameButtonCount; ++i) {
        connect(nameButtonName(i), this, &onNameButton, this);
    }
    connect(kAddButton, this, &onAdd, this);
    connect(kRemoveButton, this, &onRemove, this);
    connect(kOkButton, this, &onOk, this);
}

DialogPlayers* DialogPlayers::show(Scene& scene) {
    auto* dialog = getOrCreateDialog<DialogPlayers>(scene, kDefinitionId);
    showDialogOnce(scene, dialog);
    return dialog;
}

TextButton* DialogPlayers::getNameButton(int index) const {
    return index >= 0 && index < kNameButtonCount ? nameButtons_[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

// Both limits matter: filled_ dates from the last refresh, while the list may have changed since.
// With filled_ at 3 and two players left, index 2 gives null instead of reading past the end.
Player* DialogPlayers::playerAt(int index) const {
    const auto& players = playerList();
    return index >= 0 && index < filled_ && index < static_cast<int>(players.size())
               ? players[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void DialogPlayers::refreshList() {
    // Clearing every button first removes names left from a longer list: when four players become
    // three, button 3 goes back to "-".
    for (TextButton* button : nameButtons_) {
        showName(button, kNoPlayerText, kOtherPlayerColour);
    }

    const PlayerManager* players = PlayerManager::get();
    const Player* current = players ? players->getCurrentPlayer() : nullptr;
    const auto& list = playerList();
    // Players beyond the buttons are not shown: seven would fill five. If the current player is
    // not among those shown, selected_ stays -1, and REMOVE and the greeting find nobody.
    filled_ = std::min(static_cast<int>(list.size()), kNameButtonCount);
    selected_ = -1;
    for (int i = 0; i < filled_; ++i) {
        const Player* player = list[static_cast<std::size_t>(i)].get();
        const bool isCurrent = player == current;
        showName(getNameButton(i), narrowToWide(player->name()),
                 isCurrent ? kCurrentPlayerColour : kOtherPlayerColour);
        if (isCurrent) {
            selected_ = i;
        }
    }
    // The last player stays, and no sixth comes.
    enableButton(findComponentOf<Button>(*this, kRemoveButton), playerCount() >= 2);
    enableButton(findComponentOf<Button>(*this, kAddButton), playerCount() < kMaxPlayers);
}

// Changes only the colours and selected_; telling the manager is left to the caller.
void DialogPlayers::select(int index) {
    for (int i = 0; i < kNameButtonCount; ++i) {
        if (TextButton* button = getNameButton(i)) {
            button->setTextColor(i == index ? kCurrentPlayerColour : kOtherPlayerColour);
        }
    }
    selected_ = index;
}

void DialogPlayers::onNameButton(void* dialog, Sprite* button) {
    auto& self = *static_cast<DialogPlayers*>(dialog);
    int index = 0;
    // Without a match the index ends at kNameButtonCount, which playerAt() turns into null just as
    // it does for an unfilled button.
    while (index < kNameButtonCount && self.getNameButton(index) != button) {
        ++index;
    }
    Player* player = self.playerAt(index);
    if (!player) {
        return; // a button no player fills
    }
    self.select(index);
    // The manager needs no check here: a player was found, and without a manager the list is
    // empty.
    PlayerManager::get()->selectPlayer(player->name());
}

void DialogPlayers::onAdd(void* /*dialog*/, Sprite* /*button*/) {
    if (playerCount() >= kMaxPlayers) {
        return;
    }
    if (Scene* scene = currentScene()) {
        DialogNewPlayer::show(*scene);
    }
}

void DialogPlayers::onRemove(void* dialog, Sprite* /*button*/) {
    auto& self = *static_cast<DialogPlayers*>(dialog);
    PlayerManager* players = PlayerManager::get();
    Player* doomed = self.playerAt(self.selected_);
    if (!players || playerCount() < 2 || !doomed) {
        return;
    }
    // The name is copied out first, because it is still needed for the deletion after the current
    // player may have changed.
    const std::string name = doomed->name();
    if (doomed == players->getCurrentPlayer()) {
        const auto& list = players->players();
        // With at least two players, one of the first two is not the doomed one: removing place 0
        // selects place 1, removing place 3 selects place 0.
        const Player* next = list[0].get() == doomed ? list[1].get() : list[0].get();
        players->selectPlayer(next->name());
    }
    players->deletePlayer(name);
    self.refreshList();
}

void DialogPlayers::onOk(void* dialog, Sprite* /*button*/) {
    auto& self = *static_cast<DialogPlayers*>(dialog);
    // With nothing selected the greeting is skipped, but the collection button is still updated
    // and the dialog still closes.
    if (const Player* chosen = self.playerAt(self.selected_)) {
        welcomeOnTitleScreen(narrowToWide(chosen->name()));
    }
    updateTitleCollectionButton();
    close(&self);
}

DialogPlayers* asDialogPlayers(GameNode* node) {
    return isKindOf<DialogPlayers>(node) ? static_cast<DialogPlayers*>(node) : nullptr;
}
