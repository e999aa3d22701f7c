// The play screen's dialogs: the start dialog, the pause, help, settings and quit dialogs of the
// game menu, the reasons for a pause, and the way back to the mode's screen.

#include "framework/core/audio/SoundManager.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/dialogs/DialogRemoval.h"
#include "game/jigsaw/dialogs/DialogSettings.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/play/PlayContext.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/screens/TransitionScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "platform/Random.h"

namespace {

constexpr const char* kChallengeScreen = "CHALLENGE_SCREEN";
constexpr const char* kCollectionScreen = "COLLECTION_SCREEN";
// These two govern the preview help of the start button: it appears half a second after the start,
// in at most three puzzles for each player.
constexpr int kPreviewHelpDelayMs = 500;
constexpr int kPreviewHelpShows = 3;
// How long after the start of play the classic screen waits before pointing at the drawers; its
// update counts this down.
constexpr int kDrawersHelpAfterMs = 33000;

// The cast checks nothing: whatever is registered with these callbacks must pass a PuzzleScreen as
// its user data.
PuzzleScreen& screenOf(void* userData) {
    return *static_cast<PuzzleScreen*>(userData);
}

// The animated close of the dialog's family: a message is pulled up, a sliding dialog slides
// out; anything else goes at once.
void closeGameDialog(GameNode* dialog) {
    if (asDialogSpecial(dialog)) {
        DialogSpecial::close(dialog);
    } else if (asDialogVantry(dialog)) {
        DialogVantry::close(dialog);
    } else if (dialog) {
        discardDialog(dialog);
    }
}

// Without a settings store the answer is no, so the helps stay away.
bool hintsWanted() {
    SettingsStore* store = SettingsStore::get();
    return store && store->settings().getUseHints();
}

// A factor of 0 silences the music while the player pauses and 1 brings it back on resuming.
void fadeMusicTo(float factor) {
    if (SoundManager* sounds = SoundManager::get()) {
        sounds->fadeMusicTo(factor, PuzzleScreen::kMusicFadeMs);
    }
}

} // namespace

// --- Pauses -------------------------------------------------------------------------------

void PuzzleScreen::holdPause(PauseReason reason, bool immediate) {
    // A finished puzzle no longer pauses, and the release below ignores it too.
    if (isCompleted()) {
        return;
    }
    // Reasons are bits in one mask, and only the first to arrive really pauses. If the player
    // pauses and the window then loses focus, two bits are set but setPaused(true) ran once;
    // regaining focus clears one bit and the game stays paused until the player resumes.
    const bool wasPaused = pauseReasons_ != 0;
    pauseReasons_ |= reason;
    if (!wasPaused) {
        setPaused(true, immediate);
    }
}

// Releasing a reason that is not held does nothing. Without that test a stray focus event, with
// the mask already empty, would call setPaused(false) on a game that was never paused.
void PuzzleScreen::releasePause(PauseReason reason, bool immediate) {
    if (isCompleted() || (pauseReasons_ & reason) == 0) {
        return;
    }
    pauseReasons_ &= ~static_cast<unsigned>(reason);
    if (pauseReasons_ == 0) {
        setPaused(false, immediate);
    }
}

// Drops every reason at once, for leaving the game. A later releasePause then finds its bit clear
// and has no effect.
void PuzzleScreen::releaseEveryPause(bool immediate) {
    if (isCompleted() || pauseReasons_ == 0) {
        return;
    }
    pauseReasons_ = 0;
    setPaused(false, immediate);
}

void PuzzleScreen::onFocusLost(void* screen, int /*value*/) {
    screenOf(screen).holdPause(kPausedByFocus, true);
}

void PuzzleScreen::onFocusGained(void* screen, int /*value*/) {
    screenOf(screen).releasePause(kPausedByFocus, true);
}

// --- The start dialog ---------------------------------------------------------------------

void PuzzleScreen::openStartDialog() {
    // Set before the dialog is looked up, because the fallback below calls onStartButton, which
    // returns at once unless a start is pending.
    startPending_ = true;
    GameNode* dialog = getOrCreateComponent(kStartDialog, true);
    if (!dialog) {
        // Without its dialog the puzzle starts at once rather than waiting paused for ever.
        onStartButton(this, nullptr);
        return;
    }
    // A connection made for an earlier puzzle is replaced, not doubled.
    if (Dialog* start = asDialog(dialog)) {
        start->connect(kOkButton, this, &PuzzleScreen::onStartButton, start);
    }
    showDimOverlay();
    holdPause(kPausedByDialog, true);
    addComponent(dialog);
}

void PuzzleScreen::onStartButton(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    // A second click while the dialog is still closing ends here; otherwise the drop-in would
    // start again and the preview help would be counted twice.
    if (!screen.startPending_) {
        return;
    }
    screen.startPending_ = false;
    // The start dialog is a message, whose close fades the dim overlay as it leaves.
    GameNode* dialog = screen.getComponent(kStartDialog);
    if (!asDialogSpecial(dialog)) {
        screen.hideDimOverlay();
    }
    if (dialog) {
        closeGameDialog(dialog);
    }
    screen.enableMenuButton(kPauseButton, true);
    // The pause is lifted before the drop-in starts moving the groups. When no dialog could be
    // made, openStartDialog took no pause and there is nothing to release.
    screen.releasePause(kPausedByDialog, true);
    screen.dropIn_.start(screen.groups, isClassicPlay(), platform::sharedRandom());
    if (!isClassicPlay() || !hintsWanted()) {
        return;
    }
    VantryPlayer* player = currentVantryPlayer();
    PlayerProgress* progress = player ? player->getProgress() : nullptr;
    // With a count of 0, 1 or 2 the help is shown and the count becomes 1, 2 or 3. From the fourth
    // puzzle on this returns, so the timer for the drawers' help is not set either.
    if (!progress || progress->previewArrowUse >= kPreviewHelpShows) {
        return;
    }
    // The use is counted and the player marked as changed even if the help itself cannot be made.
    ++progress->previewArrowUse;
    player->setModified();
    if (ArrowHelp* help = asArrowHelp(screen.getOrCreateComponent(kPreviewHelp, false))) {
        help->setAppearDelay(kPreviewHelpDelayMs);
        screen.addComponent(help);
    }
    screen.drawersHelpTimer = kDrawersHelpAfterMs;
}

// --- The game menu's dialogs ----------------------------------------------------------------

void PuzzleScreen::removeDialog(const char* name) {
    if (isComponentAdded(name)) {
        removeComponentByName(name);
    }
}

// A click during a pause still closes the menu panel and drops a held group, but opens no second
// pause dialog.
void PuzzleScreen::onPauseButton(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    if (screen.isCompleted()) {
        return;
    }
    screen.closeMenuPanel();
    screen.dropHeldGroup();
    if (screen.pauseReasons_ != 0) {
        return;
    }
    screen.holdPause(kPausedByPlayer, false);
    if (auto* dialog = asDialog(screen.getOrCreateComponent(kPauseDialog, false))) {
        dialog->connect(kOkButton, &screen, &PuzzleScreen::onResumeButton, dialog);
        screen.addComponent(dialog);
    }
    fadeMusicTo(0.0f);
    playSound(kPauseSound, kPauseSoundSection);
}

void PuzzleScreen::onResumeButton(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    screen.releasePause(kPausedByPlayer, false);
    // A dialog can exist without being on the screen, so containsComponent decides whether there
    // is something to close.
    if (GameNode* dialog = screen.getComponent(kPauseDialog)) {
        if (screen.containsComponent(dialog)) {
            closeGameDialog(dialog);
        }
    }
    playSound(kUnpauseSound, kPauseSoundSection);
    fadeMusicTo(1.0f);
    if (isClassicPlay()) {
        for (const char* help : {kToolsHelp, kLeftHelp, kRightHelp, kPreviewHelp}) {
            screen.removeDialog(help);
        }
    }
}

// The shared way to open help, settings and quit. Both callbacks receive this screen as user data;
// a dialog with no second button passes null for cancelButton, and onCancel is then unused. Each
// callback has to end the pause taken here, as onDialogDone and onQuitYes do.
void PuzzleScreen::openModalDialog(const char* definition, void (*onOk)(void*, Sprite*),
                                   void (*onCancel)(void*, Sprite*), const char* okButton,
                                   const char* cancelButton) {
    closeMenuPanel();
    // The in-game dialog takes over the pause the pause dialog held.
    holdPause(kPausedByDialog, true);
    // The player's reason is released only now that the dialog's own is held, so the mask never
    // becomes empty. In the opposite order the game would resume for a moment and show its pieces
    // between the two dialogs.
    if (isComponentAdded(kPauseDialog)) {
        removeDialog(kPauseDialog);
        releasePause(kPausedByPlayer, true);
    }
    dropHeldGroup();
    auto* dialog = asDialog(getOrCreateComponent(definition, true));
    // With no dialog there would be no button to end the pause, so the pause taken above is given
    // back and the menu's pause button is enabled again.
    if (!dialog) {
        enableMenuButton(kPauseButton, true);
        releasePause(kPausedByDialog, true);
        return;
    }
    dialog->connect(okButton, this, onOk, dialog);
    if (cancelButton) {
        dialog->connect(cancelButton, this, onCancel, dialog);
    }
    enableMenuButton(kPauseButton, false);
    addComponent(dialog);
}

void PuzzleScreen::onHelpButton(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    if (screen.isCompleted()) {
        return;
    }
    // The page is chosen after opening, since the dialog may only be created inside
    // openModalDialog; if that failed, the lookup finds no help to set.
    screen.openModalDialog(kHelpDialog, &PuzzleScreen::onDialogDone, nullptr, kOkButton, nullptr);
    // Each mode's play has its own page of the help.
    if (DialogHelp* help = asDialogHelp(screen.getComponent(kHelpDialog))) {
        help->setPage(isClassicPlay() ? DialogHelp::kClassicPage : DialogHelp::kExpressPage);
        help->showPage();
    }
}

void PuzzleScreen::onSettingsButton(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    if (screen.isCompleted()) {
        return;
    }
    // Only OK goes through onSettingsOk. Cancel goes straight to onDialogDone and so skips the
    // step that keeps the settings.
    screen.openModalDialog(kSettingsDialog, &PuzzleScreen::onSettingsOk,
                           &PuzzleScreen::onDialogDone, kOkButton, kCancelButton);
}

void PuzzleScreen::onSettingsOk(void* userData, Sprite* button) {
    // The settings dialog's own OK keeps the settings (and switches the display) first.
    GameNode* settings = screenOf(userData).getComponent(kSettingsDialog);
    if (isKindOf<DialogSettings>(settings)) {
        DialogSettings::onOk(static_cast<DialogSettings*>(settings));
    }
    onDialogDone(userData, button);
}

void PuzzleScreen::onExitButton(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    if (screen.isCompleted()) {
        return;
    }
    screen.openModalDialog(kQuitDialog, &PuzzleScreen::onQuitYes, &PuzzleScreen::onDialogDone,
                           kYesButton, kNoButton);
}

// Closes whichever of the three is on the screen. The start and pause dialogs are left out, as
// their own handlers close them.
void PuzzleScreen::closeShownDialogs() {
    for (const char* name : {kHelpDialog, kQuitDialog, kSettingsDialog}) {
        GameNode* dialog = getComponent(name);
        if (dialog && containsComponent(dialog)) {
            closeGameDialog(dialog);
        }
    }
}

// The common end of help, both settings buttons and a No to quitting. It gives back only the
// dialog's reason, so a game that also lost focus stays paused.
void PuzzleScreen::onDialogDone(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    screen.closeShownDialogs();
    screen.enableMenuButton(kPauseButton, true);
    screen.releasePause(kPausedByDialog, true);
}

void PuzzleScreen::onQuitYes(void* userData, Sprite* /*button*/) {
    PuzzleScreen& screen = screenOf(userData);
    if (VantryPlayer* player = currentVantryPlayer(); player && screen.puzzle && theGameContext) {
        PlayerProgress& progress = *player->getProgress();
        // Each mode remembers its own last puzzle; in a context that is neither of the two, the
        // files are written with both values unchanged.
        if (theGameContext->screenContext == GameContext::kChallengeContext) {
            progress.lastChallengePuzzlePlayed = screen.puzzle->puzzleID;
        } else if (theGameContext->screenContext == GameContext::kCollectionContext) {
            progress.lastCollectionPuzzlePlayed = screen.puzzle->puzzleID;
        }
        writePlayerFiles();
    }
    // The game is saved before the scene changes, because leaving the classic screen resets its
    // puzzle and drawers.
    screen.writeSaveGameIfInPlay();
    screen.releaseEveryPause(true);
    screen.returnToModeScreen();
    if (GameNode* dialog = screen.getComponent(kQuitDialog)) {
        closeGameDialog(dialog);
    }
}

void PuzzleScreen::returnToModeScreen() {
    SceneManager* manager = SceneManager::get();
    if (!manager) {
        return;
    }
    auto* transition = new TransitionScreen();
    transition->setDuration(kTransitionMs);
    manager->setTransition(transition);
    // Everything but the challenge context leads to the collection screen, a missing context
    // included.
    const bool challenge =
        theGameContext && theGameContext->screenContext == GameContext::kChallengeContext;
    Scene* target = manager->getScene(challenge ? kChallengeScreen : kCollectionScreen);
    // Marks the visit as a return rather than a first entry, and does so before the scene is
    // handed over as the next one.
    if (MainPuzzleScreen* screen = asMainPuzzleScreen(target)) {
        screen->setFirstEntry(false);
    }
    manager->setNextScene(target);
}
