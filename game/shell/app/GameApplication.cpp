/*
 * Sets up the title bar and the game's screens, then handles the question that ends the game. The
 * constructor publishes itself in theGameApplication, wires the title bar and walks the screen
 * table, so the scene manager and the preloaded pictures have to exist before it. A press on the
 * close button goes through onQuitButton to showQuitDialog, which puts the question on the current
 * scene; yes clears the running flag that the main loop polls, and no closes the question again.
 */
#include "game/shell/app/GameApplication.h"

#include "framework/core/config/DialogFactory.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/widgets/TitleBar.h"
#include "game/shell/dialogs/DialogYesNo.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/LoadingScreen.h"
#include "game/shell/screens/TitleScreen.h"

JIGSAW_DEFINE_CLASS_INFO(GameApplication, GameContext)

GameApplication* theGameApplication = nullptr;

namespace {

// The title bar stands in the top-right corner; its buttons' pictures are loaded before the
// application is made.
constexpr int kTitleBarX = 768;
constexpr const char* kTitleBarSection = "preloading";
constexpr const char* kCloseImage = "TITLE_B_X";
constexpr const char* kWindowedImage = "TITLE_B_SQUARE";

PixelBuffer* loadedPicture(const char* name) {
    ResourceManager* resources = ResourceManager::get();
    Object* picture = resources ? resources->getResource(name, kTitleBarSection) : nullptr;
    // A missing manager, a missing picture and a resource of another kind all end as null.
    return isKindOf<PixelBuffer>(picture) ? static_cast<PixelBuffer*>(picture) : nullptr;
}

// One line per screen, in the order they are registered: its name, and how it is made. A
// screen that the dialog definitions describe is made by the dialog factory from its
// definition; the play screens also keep their place in the application.
struct ScreenEntry {
    const char* name;
    Scene* (*make)(GameApplication& application);
};

Scene* makeFromDefinition(const char* definition) {
    DialogFactory* factory = DialogFactory::get();
    Object* made = factory ? factory->createDialog(definition) : nullptr;
    if (isKindOf<Scene>(made)) {
        return static_cast<Scene*>(made);
    }
    // An object that is no Scene goes to a Holder, which releases it on return.
    Holder<Object> unused(made);
    return nullptr;
}

const ScreenEntry kScreens[] = {
    {GameApplication::kLoadingScreen,
     [](GameApplication&) -> Scene* { return new LoadingScreen(); }},
    {GameApplication::kTitleScreen,
     [](GameApplication&) { return makeFromDefinition(TitleScreen::kDefinition); }},
    {GameApplication::kChallengeScreen,
     [](GameApplication&) -> Scene* { return new ChallengeScreen(); }},
    {GameApplication::kCollectionScreen,
     [](GameApplication&) -> Scene* { return new CollectionScreen(); }},
    {GameApplication::kExpressScreen,
     [](GameApplication& application) -> Scene* {
         // The assignment keeps the pointer in the application and returns the same pointer for
         // registering.
         return application.expressScreen = new ExpressPuzzleScreen();
     }},
    {GameApplication::kClassicScreen,
     [](GameApplication& application) -> Scene* {
         return application.classicScreen = new ClassicPuzzleScreen();
     }},
};

} // namespace

GameApplication::GameApplication(bool smallScreen)
    : GameContext(smallScreen) {
    // Set before the screens are built, so code they run can already find the application.
    theGameApplication = this;
    auto* titleBar = new TitleBar(kTitleBarX, 0, smallScreen);
    setTitleBar(titleBar);
    titleBar->setCloseButton(loadedPicture(kCloseImage), &onQuitButton);
    titleBar->setWindowedButton(loadedPicture(kWindowedImage));
    registerScreens();
}

GameApplication::~GameApplication() {
    // Cleared only while it still points here; another application's entry stays.
    if (theGameApplication == this) {
        theGameApplication = nullptr;
    }
}

void GameApplication::registerScreens() {
    SceneManager* manager = SceneManager::get();
    if (!manager) {
        return;
    }
    for (const ScreenEntry& screen : kScreens) {
        manager->registerScene(screen.name, screen.make(*this));
    }
    // Asked for last, because getScene can only find a screen once it is registered.
    manager->setNextScene(manager->getScene(kLoadingScreen));
}

void GameApplication::showQuitDialog() {
    Scene* scene = currentScene();
    if (!scene) {
        return;
    }
    GameNode* node = scene->getOrCreateComponent(kQuitQuestion, true);
    Dialog* question = asDialog(node);
    // When the question is already on show, connecting and adding it a second time is skipped.
    if (!question || scene->containsComponent(question)) {
        return;
    }
    // onQuitYes casts its first argument back to GameApplication, so the application has to be
    // passed here; onQuitNo ignores its argument.
    question->connect(DialogYesNo::kYesButton, this, &onQuitYes, question);
    question->connect(DialogYesNo::kNoButton, scene, &onQuitNo, question);
    scene->addComponent(question);
}

void GameApplication::onQuitButton(void*, Sprite*) {
    if (theGameApplication) {
        theGameApplication->showQuitDialog();
    }
}

void GameApplication::onQuitYes(void* application, Sprite*) {
    static_cast<GameApplication*>(application)->running = false;
}

void GameApplication::onQuitNo(void*, Sprite*) {
    // Looks the question up by name in the scene that is current at the press, which may have
    // none.
    if (Scene* scene = currentScene()) {
        if (GameNode* question = scene->getComponent(kQuitQuestion)) {
            DialogVantry::close(question);
        }
    }
}
