/*
 * Turns a typed name into the current player along one path, accept(), which both the OK button
 * and the Enter key reach. The constructor wires the callbacks, fills the field and sets the first
 * state of OK; after that each change of the field sets the state anew. A definition without the
 * name field is tolerated: OK is then disabled and accept() does nothing.
 */
#include "game/shell/dialogs/DialogNewPlayer.h"

#include "framework/core/objects/TextConversion.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/InputLabel.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/dialogs/DialogRemoval.h"
#include "game/shell/dialogs/DialogPlayers.h"
#include "game/shell/dialogs/TitleScreenLink.h"

JIGSAW_DEFINE_CLASS_INFO(DialogNewPlayer, Dialog)

DialogNewPlayer::DialogNewPlayer(ConfigNode& definition)
    : Dialog(definition)
    , nameField_(findComponentOf<InputLabel>(*this, kNameField)) {
    connect(kOkButton, this, &onOk, this);
    setUpNameField();
    const PlayerManager* players = PlayerManager::get();
    if (nameField_ && players && players->getCurrentPlayer()) {
        nameField_->setText(narrowToWide(players->getCurrentPlayer()->name()));
    }
    if (!nameField_ || nameField_->getText().empty()) {
        enableButton(findComponentOf<Button>(*this, kOkButton), false);
    }
}

DialogNewPlayer::~DialogNewPlayer() = default;

void DialogNewPlayer::setUpNameField() {
    if (!nameField_) {
        return;
    }
    nameField_->setImage(findImageResource(kFieldImage, kFieldSection));
    nameField_->setCursorDurations(kCursorOnMs, kCursorOffMs);
    nameField_->setEnterCallback(this, &onEnterKey);
    const int maxLength = nameField_->getMaxLength();
    // The definition may set a shorter limit but not a longer one. No limit is tested on its own,
    // so the check does not depend on how kNoLimit compares with a real length.
    if (maxLength == InputLabel::kNoLimit || maxLength > kMaxNameLength) {
        nameField_->setMaxLength(kMaxNameLength);
    }
    connectWidget(nameField_, this, &onNameChanged, this);
    nameField_->setInputEnabled(true);
}

// The same dialog is shown again after an OK, and Enter ends typing, so input has to be switched
// on at each showing and not just in the constructor.
bool DialogNewPlayer::enter() {
    const bool entered = Dialog::enter();
    if (nameField_) {
        nameField_->setInputEnabled(true);
    }
    return entered;
}

DialogNewPlayer* DialogNewPlayer::show(Scene& scene) {
    auto* dialog = getOrCreateDialog<DialogNewPlayer>(scene, kDefinitionId);
    showDialogOnce(scene, dialog);
    return dialog;
}

void DialogNewPlayer::onNameChanged(void* dialog, Sprite* input) {
    auto& self = *static_cast<DialogNewPlayer*>(dialog);
    auto& field = *static_cast<InputLabel*>(input);
    field.markChanged();
    enableButton(findComponentOf<Button>(self, kOkButton), !field.getText().empty());
}

void DialogNewPlayer::onOk(void* dialog, Sprite* /*button*/) {
    static_cast<DialogNewPlayer*>(dialog)->accept();
}

void DialogNewPlayer::onEnterKey(void* dialog, InputLabel* /*field*/) {
    static_cast<DialogNewPlayer*>(dialog)->accept();
}

void DialogNewPlayer::accept() {
    PlayerManager* players = PlayerManager::get();
    if (!nameField_ || !players) {
        return;
    }
    const std::u16string typed = nameField_->getText();
    // The narrow form identifies the player to the manager; the wide form is kept for the
    // greeting. The empty check is needed although OK is disabled then, because Enter comes here
    // without passing the button.
    const std::string name = wideToNarrow(typed);
    if (name.empty()) {
        // Enter ended typing; the player goes on typing the name that is still missing.
        nameField_->setInputEnabled(true);
        return;
    }
    // A name already taken skips the adding and is just selected. Adding has to precede selecting,
    // which goes by name, and saving follows both so that it covers the new player and the
    // selection.
    if (!players->hasPlayer(name)) {
        players->addPlayer(new VantryPlayer(name));
    }
    players->selectPlayer(name);
    players->savePlayers();

    removeDialogCallback(this);
    welcomeOnTitleScreen(typed);
    Scene* scene = currentScene();
    // The list is refreshed only when the scene contains it. Besides the names this updates its
    // buttons: a fifth player, for example, disables ADD.
    if (DialogPlayers* list =
            scene ? asDialogPlayers(scene->getComponent(DialogPlayers::kDefinitionId)) : nullptr;
        list && scene->containsComponent(list)) {
        list->refreshList();
    }
}
