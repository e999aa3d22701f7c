/*
 * Ties the bar's visibility, its buttons' input and the stored setting to the display mode, and
 * answers focus changes with callback, sound and music. The constructor registers the bar and its
 * input handler on one message list, which the destructor must leave again. Messages then drive
 * everything: a mode change goes to showForFullScreen and the settings, a focus change to
 * focusChanged.
 */
#include "game/jigsaw/widgets/TitleBar.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/input/ListenerList.h"
#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "platform/input/Messages.h"

namespace {

// The display's window-message list; the scene manager's stands in for it without a display.
ListenerList* displayMessageList() {
    // A renderer without a list counts as no display, so the scene manager's list is used then
    // too.
    if (Renderer* renderer = Renderer::get(); renderer && renderer->getMessageListeners()) {
        return renderer->getMessageListeners();
    }
    SceneManager* manager = SceneManager::get();
    return manager ? manager->getMessageListeners() : nullptr;
}

void storeFullScreen(bool on) {
    if (SettingsStore* store = SettingsStore::get()) {
        store->settings().setFullScreen(on);
        store->saveToRegistry();
    }
}

} // namespace

TitleBar::TitleBar(int x, int y, bool smallScreen)
    : smallScreen_(smallScreen)
    , inputHandler_(new SceneInputHandler()) {
    setX(x);
    setY(y);
    inputHandler_->addGroup(&group_);
    listeningOn_ = displayMessageList();
    // With neither a renderer nor a scene manager there is no list; the bar then works but hears
    // no messages.
    if (listeningOn_) {
        listeningOn_->add(this);
        listeningOn_->add(inputHandler_.get());
    }
    if (HandlerScheduler* scheduler = HandlerScheduler::get()) {
        scheduler->addHandler(inputHandler_.get());
    }
    const Renderer* renderer = Renderer::get();
    // No message has come yet, so the starting state is read from the renderer; without one the
    // bar starts hidden and inactive.
    showForFullScreen(renderer && renderer->isFullScreen());
}

TitleBar::~TitleBar() {
    if (listeningOn_) {
        listeningOn_->remove(this);
        listeningOn_->remove(inputHandler_.get());
    }
    // The scheduler drops the handler at its next pass; until then it has no group to reach.
    inputHandler_->removeGroup(&group_);
    inputHandler_->setFinished(true);
    // A copy, because removing a listener changes the group's own list during the walk.
    const std::vector<InputListener*> listeners = group_.listeners();
    for (InputListener* listener : listeners) {
        group_.removeListener(listener);
    }
}

Button* TitleBar::addButton(int x, PixelBuffer* image, WidgetCallback callback) {
    auto* button = new Button(x, 0, image, this, callback);
    addChild(button);
    // Being in the group is what lets showForFullScreen switch the button's input off together
    // with the bar.
    group_.addListener(button, true);
    return button;
}

void TitleBar::setCloseButton(PixelBuffer* image, WidgetCallback callback) {
    closeButton_ = addButton(0, image, callback);
}

void TitleBar::setWindowedButton(PixelBuffer* image) {
    if (!smallScreen_) {
        windowedButton_ = addButton(kWindowedButtonX, image, &TitleBar::onWindowedButton);
    }
}

void TitleBar::onWindowedButton(void* /*userData*/, Sprite* /*button*/) {
    if (Renderer* renderer = Renderer::get()) {
        renderer->toggleFullScreen();
    }
    // The button can be clicked only in full screen, so the toggle leads to windowed mode and
    // false is the value to keep.
    storeFullScreen(false);
}

void TitleBar::setFocusCallbacks(void* userData, FocusCallback pause, FocusCallback resume) {
    userData_ = userData;
    pauseCallback_ = pause;
    resumeCallback_ = resume;
}

void TitleBar::onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t /*lParam*/) {
    switch (message) {
    case platform::WM_SETFOCUS:
        focusChanged(resumeCallback_, kUnpauseSound, 1.0f);
        break;
    case platform::WM_KILLFOCUS:
        focusChanged(pauseCallback_, kPauseSound, 0.0f);
        break;
    case kFullScreenChangedMessage:
        showForFullScreen(wParam != 0);
        storeFullScreen(wParam != 0);
        break;
    default:
        break;
    }
}

void TitleBar::focusChanged(FocusCallback callback, const char* sound, float musicFactor) {
    // Null while no play screen has set its callbacks; the sound and the music fade follow the
    // focus all the same.
    if (callback) {
        callback(userData_, 0);
    }
    playWidgetSound(sound, kSoundSection);
    if (SoundManager* sounds = SoundManager::get()) {
        sounds->fadeMusicTo(musicFactor, kMusicFadeMs);
    }
}

void TitleBar::showForFullScreen(bool on) {
    // Hiding alone would leave the buttons listening, so the group is switched with it.
    setVisible(on);
    group_.setActive(on);
}
