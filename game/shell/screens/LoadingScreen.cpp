/*
 * Runs the wait for the loader and the step on to the title screen. Two flags steer it: enter()
 * decides whether the full-screen question is due, and update() notes when loading is finished,
 * asks a due question and lets leftUp() act on clicks. Background, title bar and bar form one
 * branch under the root, and the text hangs beside it. leave() drops the tree and the Holders, so
 * the pointers that update() uses are tested first.
 */
#include "game/shell/screens/LoadingScreen.h"

#include "framework/core/actions/FadeLoopAction.h"
#include "framework/core/audio/SoundManager.h"
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ToolTip.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/screens/TransitionScreen.h"
#include "game/jigsaw/widgets/TitleBar.h"
#include "game/shell/dialogs/DialogYesNo.h"

#include <cmath>

namespace {

// The start text fades between alpha 255 and 128, about half strength, so it stays readable at its
// faintest.
constexpr int kBlinkAlphaA = 255;
constexpr int kBlinkAlphaB = 128;
constexpr int kBlinkFadeOutMs = 300;
constexpr int kBlinkFadeInMs = 600;
constexpr int kBlinkHoldMs = 300;

// A sprite of the image's size at (x, y), showing it; an empty one when the image is missing.
Sprite* makePicture(const char* image, int x, int y) {
    return new Sprite(x, y, findImageResource(image, LoadingScreen::kScreenSection));
}

// Without a settings store the game counts as windowed, so the question can still come up.
bool fullScreenSetting() {
    SettingsStore* store = SettingsStore::get();
    return store && store->settings().getFullScreen();
}

// A tooltip that the manager already has is kept. The definition names the class to create, so the
// result is checked before the cast, and an object of another class is not handed to the manager.
void showGlobalTooltip() {
    SceneManager* manager = SceneManager::get();
    const DialogFactory* factory = DialogFactory::get();
    if (!manager || manager->getToolTip() || !factory) {
        return;
    }
    ConfigValue* definition = factory->document().findChild(LoadingScreen::kTooltipDefinition);
    Holder<Object> made(ClassRegistry::get()->createFromNode(definition));
    if (isKindOf<ToolTip>(made.get())) {
        manager->setToolTip(static_cast<ToolTip*>(made.get()));
    }
}

} // namespace

bool asksFullScreenQuestion(bool anyPlayer, bool fullScreenSetting, bool smallScreen) {
    return !anyPlayer && !fullScreenSetting && !smallScreen;
}

int revealedBarWidth(float progress, int barWidth) {
    // A NaN compares false with everything, so it would slip past both range checks and reach the
    // cast to int, which is undefined for it. It needs its own test. With barWidth 385, a progress
    // of 0.5 gives 192.5 and so 192 pixels.
    if (std::isnan(progress) || progress <= 0.0f) {
        return 0;
    }
    if (progress >= 1.0f) {
        return barWidth;
    }
    return static_cast<int>(static_cast<float>(barWidth) * progress);
}

LoadingScreen::LoadingScreen() = default;

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::buildComponents() {
    Scene::buildComponents();
    showGlobalTooltip();

    background_ = makePicture(kBackgroundImage, 0, 0);
    if (theGameContext && theGameContext->getTitleBar()) {
        background_->addChild(theGameContext->getTitleBar());
    }
    bar_ = makePicture(kBarImage, kBarX, kBarY);

    text_ = new Label(findFontResource(kFont, kFontSection), kTextX, kTextY, 0, 0,
                      Label::kTextUnwrapped);
    text_->setColor(kLoadingColour);
    text_->setText(PropertyStore::getText(kLoadingText));

    if (SoundManager* sound = SoundManager::get()) {
        sound->fadeMusic(0.0f, 1.0f, kMusicFadeInMs);
        sound->playMusic(kMenuMusic, kMusicStreamMode);
    }

    getRootNode()->addChild(background_.get());
    background_->addChild(bar_.get());
    // The clip rectangle is given in absolute coordinates, so it is set after the bar is linked
    // under the background. It starts at full width; the first update() cuts it to the real
    // progress.
    bar_->setClipRect(bar_->getAbsoluteX(), bar_->getAbsoluteY(), bar_->getWidth(),
                      bar_->getHeight());
    getRootNode()->addChild(text_.get());
}

bool LoadingScreen::enter() {
    const bool entered = Scene::enter();
    const PlayerManager* players = PlayerManager::get();
    // A missing player manager counts as no player, and a missing game context as a desktop that
    // is not small.
    const bool anyPlayer = players && !players->players().empty();
    const bool smallScreen = theGameContext && theGameContext->smallScreen;
    questionDue_ = asksFullScreenQuestion(anyPlayer, fullScreenSetting(), smallScreen);
    return entered;
}

void LoadingScreen::askFullScreenQuestion() {
    // Cleared before anything else, so update() asks once even when the dialog cannot be made.
    questionDue_ = false;
    GameNode* node = getOrCreateComponent(kFullScreenQuestion, true);
    if (Dialog* question = asDialog(node)) {
        // Both handlers get `node` as their user data, because onFullScreenYes() casts the void
        // pointer back to a GameNode.
        question->connect(DialogYesNo::kYesButton, node, &onFullScreenYes, question);
        question->connect(DialogYesNo::kNoButton, node, &DialogVantry::close, question);
        addComponent(question);
    }
}

void LoadingScreen::onFullScreenYes(void* dialog, Sprite*) {
    // Alt+Enter may have switched meanwhile; the display's announcement of the switch stores
    // the new setting.
    if (!fullScreenSetting()) {
        if (Renderer* display = Renderer::get()) {
            display->toggleFullScreen();
        }
    }
    // The question closes even when the display was already in full screen and nothing was
    // toggled.
    DialogVantry::close(static_cast<GameNode*>(dialog));
}

void LoadingScreen::update(int elapsedMs) {
    Scene::update(elapsedMs);
    ResourceManager* resources = ResourceManager::get();
    // Without a resource manager there is nothing to wait for: progress stays 1 and loading counts
    // as done.
    float progress = 1.0f;
    if (resources && !resources->isLoadingDone()) {
        progress = resources->getProgress();
    } else if (!loadingDone_) {
        // Once set, the flag stays set, so the text is changed, moved from x 225 to 325 and made
        // to blink a single time. A second pass would shift it by another 100 pixels. Should
        // loading start again, the bar would follow it, but clicks would still be accepted.
        loadingDone_ = true;
        if (text_) {
            text_->setColor(kStartColour);
            text_->setText(PropertyStore::getText(kStartText));
            text_->setX(text_->getX() + kStartTextShift);
            text_->runAction(new FadeLoopAction(kBlinkAlphaA, kBlinkAlphaB, kBlinkFadeOutMs,
                                                kBlinkFadeInMs, kBlinkHoldMs, 0));
        }
    }
    if (bar_) {
        bar_->setClipRect(bar_->getAbsoluteX(), bar_->getAbsoluteY(),
                          revealedBarWidth(progress, bar_->getWidth()), bar_->getHeight());
    }
    // The question is made of pictures that load in the background: asked before they are
    // there, it would have no frame and no buttons, a modal question nobody could answer.
    if (questionDue_ && loadingDone_) {
        askFullScreenQuestion();
    }
}

bool LoadingScreen::leftUp(int, int, int) {
    SceneManager* manager = SceneManager::get();
    // Clicks are ignored until update() has seen loading finished.
    if (loadingDone_ && manager) {
        auto* transition = new TransitionScreen();
        transition->setDuration(kTransitionMs);
        manager->setTransition(transition);
        manager->setNextScene(manager->getScene(kTitleScreen));
    }
    return true;
}

void LoadingScreen::leave() {
    Scene::leave();
    if (ResourceManager* resources = ResourceManager::get()) {
        resources->unloadSection(kScreenSection);
        resources->removeSection(kScreenSection, true);
    }
    setState(kBuilt);
    // The pictures are held both by the tree and by the Holders, so both are emptied here.
    getRootNode()->releaseChildren();
    background_.reset();
    bar_.reset();
    text_.reset();
}
