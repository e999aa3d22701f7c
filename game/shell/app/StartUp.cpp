#include "framework/core/audio/SoundManager.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/objects/Logger.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/core/usage/DataGatherer.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "game/shell/ShellClasses.h"
#include "game/shell/app/GameRun.h"
#include "game/shell/app/WindowIcon.h"
#include "game/shell/app/WindowMode.h"
#include "platform/display/Desktop.h"
#include "platform/input/MessageQueue.h"
#include "platform/system/Clock.h"
#include "platform/system/System.h"

namespace {

constexpr int kMixRate = 44100;
constexpr int kSoundChannels = 32;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kIconId = 101;
constexpr int kFramesPerSecond = 60;
constexpr int kDefaultMusicVolume = 84;
constexpr int kDefaultSoundVolume = 194;
constexpr const char* kSettingsKeyRoot = "Software/brelt/Games/";
// The name the game goes by when "default.xml" gives none.
constexpr const char* kFallbackGameName = "Jigsaw";

// Sections the first screens need, loaded before anything is shown, and those the rest of the
// game needs, loaded in the background while the loading screen shows their progress.
constexpr const char* kStartSections[] = {"preloading", "preloading_screen"};
constexpr const char* kBackgroundSections[] = {"defaultSection", "dialogs", "categoryImages",
                                               "icons", "toolbar"};

std::string gameName() {
    const std::string& name = PropertyStore::getString("GAME_NAME");
    return name.empty() ? kFallbackGameName : name;
}

// Reads the document's files (all of them again, in the order they were added) and makes their
// definitions by class name; a definition read later replaces one of the same name. The
// document forgets the definitions, not its files.
void makeDefinitions(ConfigDocument& document) {
    document.loadAll();
    document.instantiateChildren();
    document.removeAllChildren();
}

void startCoreServices(GameRun& run) {
    Logger::instance(0, 2);
    createRootObject();
    FileSystem::create("", kModePlainFile);
    PropertyStore::create();
    registerAllClasses();
    run.definitions = new ConfigDocument("");
    run.definitions->addFile("default.xml");
    makeDefinitions(*run.definitions);
}

void loadGameData(GameRun& run) {
    run.definitions->addFile("challenge.xml");
    run.definitions->addFile("collection.xml");
    makeDefinitions(*run.definitions);
}

// Waits, without limit, until the first screens' sections are loaded.
void loadStartResources() {
    ResourceManager* resources = ResourceManager::create();
    resources->addDefinitionFile("resources.xml");
    resources->loadDefinitions();
    resources->enableLoading();
    for (const char* section : kStartSections) {
        resources->requestSection(section);
    }
    while (!resources->isLoadingDone()) {
        platform::sleep(1);
    }
}

void loadPlayers() {
    PlayerManager::create()->loadPlayers();
}

// The game's own volumes first; what the player stored replaces them.
void loadSettings(GameRun& run) {
    SettingsStore* store = SettingsStore::create(new GameSettings());
    GameSettings& settings = store->settings();
    settings.setMusicVolume(kDefaultMusicVolume);
    settings.setSoundVolume(kDefaultSoundVolume);
    run.settingsKeyPath = kSettingsKeyRoot + PropertyStore::getString("GAME_ID") + "/";
    store->setKeyPath(run.settingsKeyPath);
    store->loadFromRegistry();
    if (SoundManager* sound = SoundManager::get()) {
        sound->setSoundVolume(settings.getSoundVolume());
        sound->setMusicVolume(settings.getMusicVolume());
    }
}

bool openDisplay(GameRun& run) {
    run.videoStarted = platform::startVideo();
    platform::DesktopMode desktop;
    if (!run.videoStarted || !platform::desktopMode(desktop)) {
        return false;
    }
    const WindowMode mode = chooseWindowMode(desktop.width, desktop.height,
                                             SettingsStore::get()->settings().getFullScreen());
    run.smallScreen = mode.smallScreen;

    RendererStartRecord record;
    record.title = gameName();
    record.width = kScreenWidth;
    record.height = kScreenHeight;
    record.fullScreen = mode.fullScreen;
    record.preferredBytesPerPixel = SettingsStore::get()->settings().preferredBytesPerPixel();
    record.iconId = kIconId;
    Renderer* display = Renderer::create(record);
    if (!display) {
        return false;
    }
    setWindowIcon(*display);
    run.translator = std::make_unique<platform::InputTranslator>();
    run.translator->setPointerMapping([display] { return display->getWindow().pointerMapping(); });
    platform::mainQueue().setTranslator(run.translator->asQueueTranslator());
    return true;
}

// The scene manager draws into the display's back buffer and hears its window messages; each
// frame runs the screens, then shows the result, then moves the music on.
void startFrames() {
    Renderer* display = Renderer::get();
    SceneManager* scenes = SceneManager::create();
    scenes->setScreenPainter(display->getScreenPainter());
    scenes->setMessageListeners(display->getMessageListeners());
    FrameScheduler* frames = FrameScheduler::create();
    frames->setFramesPerSecond(kFramesPerSecond);
    frames->addHandler(scenes);
    frames->addHandler(display);
    if (SoundManager* sound = SoundManager::get()) {
        frames->addHandler(sound);
    }
}

void createApplication(GameRun& run) {
    run.application = new GameApplication(run.smallScreen);
    run.application->width = Renderer::get()->getWidth();
    run.application->height = Renderer::get()->getHeight();
}

// The loading screen's bar starts from nothing: the start sections no longer count.
void requestBackgroundLoading() {
    ResourceManager* resources = ResourceManager::get();
    resources->clearRequests();
    for (const char* section : kBackgroundSections) {
        resources->requestSection(section);
    }
}

} // namespace

StartUpResult startUp(GameRun& run) {
    startCoreServices(run);
    if (checkAlreadyRunning(gameName())) {
        releaseServices(run);
        return StartUpResult::kAlreadyRunning;
    }
    loadGameData(run);
    SoundManager::create(0, kMixRate, kSoundChannels);
    loadStartResources();
    DataGatherer::init(PropertyStore::getString("GAME_ID"), false);
    loadPlayers();
    loadSettings(run);
    if (!openDisplay(run)) {
        return StartUpResult::kNoDisplay;
    }
    DialogFactory::create("dialogs.xml");
    startFrames();
    createApplication(run);
    requestBackgroundLoading();
    return StartUpResult::kReady;
}
