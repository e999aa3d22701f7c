#include "game/shell/app/GameApplication.h"

#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/shell/dialogs/DialogYesNo.h"
#include "game/shell/screens/LoadingScreen.h"

JIGSAW_DEFINE_CLASS_INFO(GameApplication, GameContext)

GameApplication* theGameApplication = nullptr;

namespace {

// One line per screen, in the order they are registered: its name, and how it is made. A
// screen that the dialog definitions describe is made by the dialog factory from its
// definition; the play screens also keep their place in the application.
struct ScreenEntry {
    const char* name;
    Scene* (*make)(GameApplication& application);
};

const ScreenEntry kScreens[] = {
    {GameApplication::kLoadingScreen,
     [](GameApplication&) -> Scene* { return new LoadingScreen(); }},
};

} // namespace

GameApplication::GameApplication(bool smallScreen)
    : GameContext(smallScreen) {
    theGameApplication = this;
    registerScreens();
}

GameApplication::~GameApplication() {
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
    manager->setNextScene(manager->getScene(kLoadingScreen));
}

void GameApplication::showQuitDialog() {
    SceneManager* manager = SceneManager::get();
    Scene* scene = manager ? manager->getCurrentScene() : nullptr;
    if (!scene) {
        return;
    }
    GameNode* node = scene->getOrCreateComponent(kQuitQuestion, true);
    Dialog* question = asDialog(node);
    if (!question || scene->containsComponent(question)) {
        return;
    }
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
    SceneManager* manager = SceneManager::get();
    Scene* scene = manager ? manager->getCurrentScene() : nullptr;
    if (scene) {
        if (GameNode* question = scene->getComponent(kQuitQuestion)) {
            DialogVantry::close(question);
        }
    }
}
