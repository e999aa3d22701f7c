#include "framework/core/audio/SoundManager.h"
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/core/usage/DataGatherer.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/shell/app/AsctimeText.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/app/GameRun.h"
#include "game/shell/app/PlayScreens.h"
#include "platform/MessageQueue.h"
#include "platform/System.h"

namespace {

// With a player, the time the game was left goes into the current player's bookmark and the
// players are written; then the play screen of the play mode writes its save game if its
// puzzle is in play (a puzzle still being cut, or finished, has none worth writing). With no
// player neither is written.
void saveOnLeaving(const GameContext* context) {
    PlayerManager* players = PlayerManager::get();
    if (!players || players->players().empty()) {
        return;
    }
    if (PlayerProgress* progress = currentPlayerProgress()) {
        progress->setBookmarkDateTime(localTimeNowText());
    }
    if (Player* current = players->getCurrentPlayer()) {
        current->setModified();
    }
    players->savePlayers();
    if (PuzzleScreen* screen = context ? playScreenOf(context->playMode) : nullptr) {
        screen->writeSaveGameIfInPlay();
    }
}

} // namespace

void shutDown(GameRun& run) {
    saveOnLeaving(run.application.get());
    releaseServices(run);
}

void releaseServices(GameRun& run) {
    if (Renderer* display = Renderer::get()) {
        display->shutdown();
    }
    Renderer::releaseInstance();
    platform::mainQueue().setTranslator(nullptr);
    run.translator.reset();
    HandlerScheduler::releaseInstance();
    SceneManager::releaseInstance();
    ResourceManager::shutdown();
    SettingsStore::releaseInstance();
    DialogFactory::releaseInstance();
    PlayerManager::releaseInstance();
    PropertyStore::releaseInstance();
    ClassRegistry::releaseInstance();
    SoundManager::releaseInstance();
    DataGatherer::finish();
    FileSystem::releaseInstance();
    releaseRootObject();
    if (run.videoStarted) {
        platform::stopVideo();
        run.videoStarted = false;
    }
    run.application.reset();
    run.definitions.reset();
}
