/*
 * Starts the game's services in one fixed sequence, then drives a scene manager frame by frame
 * with no window behind it. The constructor builds from the root object up to the scenes, and the
 * destructor takes the services down from the scenes back to the root. Pointer input goes through
 * post, which broadcasts a window-style message to the listener list shared with the scene manager
 * and then runs one frame. Drawing lands in the buffer behind the painter, which callers read
 * between frames.
 */
#include "tools/screenshots/HeadlessGame.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/VantryPlayer.h"
#include "game/shell/ShellClasses.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

namespace {

// The game's own volume defaults.
constexpr int kEffectsVolume = 194;
constexpr int kMusicVolume = 84;

// All files are gathered in one document before loadAll, so those passed together are loaded and
// instantiated as a unit. The document itself lasts only for this call.
void makeDefinitions(const std::vector<const char*>& files) {
    Holder<ConfigDocument> definitions(new ConfigDocument(""));
    for (const char* file : files) {
        definitions->addFile(file);
    }
    definitions->loadAll();
    definitions->instantiateChildren();
}

// Every section is requested first, then the call blocks, sleeping 1 ms between checks, until
// loading is done. The constructor therefore continues with the sections' loading finished.
void loadSections(const std::vector<std::string>& sections) {
    ResourceManager* resources = ResourceManager::create();
    resources->addDefinitionFile("resources.xml");
    resources->loadDefinitions();
    resources->enableLoading();
    for (const std::string& section : sections) {
        resources->requestSection(section);
    }
    while (!resources->isLoadingDone()) {
        platform::sleep(1);
    }
}

void addPlayers(const HeadlessGame::Setup& setup) {
    PlayerManager* players = PlayerManager::create();
    for (const std::string& name : setup.players) {
        players->addPlayer(new VantryPlayer(name));
    }
    // An explicit name wins over the list order. With no name and no players, nobody is selected.
    if (!setup.currentPlayer.empty()) {
        players->selectPlayer(setup.currentPlayer);
    } else if (!setup.players.empty()) {
        players->selectPlayer(setup.players.back());
    }
}

} // namespace

HeadlessGame::HeadlessGame(const Setup& setup) {
    createRootObject();
    FileSystem::create("", kModePlainFile);
    PropertyStore::create();
    registerAllClasses();
    makeDefinitions({"default.xml"});
    if (setup.gameData) {
        makeDefinitions({"challenge.xml", "collection.xml"});
    }
    loadSections(setup.sections);
    DialogFactory::create("dialogs.xml");
    SettingsStore::create(new GameSettings());
    SettingsStore::get()->settings().setSoundVolume(kEffectsVolume);
    SettingsStore::get()->settings().setMusicVolume(kMusicVolume);
    addPlayers(setup);

    context_ = new GameContext(false);
    screen_ = createBuffer32(kWidth, kHeight);
    painter_ = screen_->createPainter();
    messages_ = new ListenerList();
    scenes_ = SceneManager::create();
    scenes_->setScreenPainter(painter_.get());
    scenes_->setMessageListeners(messages_.get());
}

HeadlessGame::~HeadlessGame() {
    // The context and scenes go first, while the services created before them still exist. The
    // painter, buffer and listener list are members, so they are destroyed after this body and
    // outlive the scene manager that was given raw pointers to them.
    context_.reset();
    SceneManager::releaseInstance();
    PlayerManager::releaseInstance();
    SettingsStore::releaseInstance();
    DialogFactory::releaseInstance();
    ResourceManager::shutdown();
    PropertyStore::releaseInstance();
    ClassRegistry::releaseInstance();
    FileSystem::releaseInstance();
    releaseRootObject();
}

// Time is simulated: nothing here waits, so 20 frames of 16 ms advance the scenes by 320 ms at
// once. A count of zero or less runs nothing.
void HeadlessGame::frames(int count, int elapsedMs) {
    for (int frame = 0; frame < count; ++frame) {
        scenes_->update(elapsedMs);
    }
}

void HeadlessGame::post(unsigned message, int keys, int x, int y) {
    // Packs y into the high 16 bits and x into the low ones: (775, 575) becomes 0x023F0307. The
    // mask stops a negative x from overwriting y with its sign bits.
    messages_->broadcast(message, static_cast<std::uintptr_t>(keys),
                         static_cast<std::intptr_t>((y << 16) | (x & 0xFFFF)));
    frames(1);
}

void HeadlessGame::press(int x, int y) {
    post(platform::WM_LBUTTONDOWN, static_cast<int>(platform::MK_LBUTTON), x, y);
}

void HeadlessGame::release(int x, int y) {
    post(platform::WM_LBUTTONUP, 0, x, y);
}

void HeadlessGame::move(int x, int y, bool held) {
    post(platform::WM_MOUSEMOVE, held ? static_cast<int>(platform::MK_LBUTTON) : 0, x, y);
}

// Press and release each run a frame, so a click advances the game by two.
void HeadlessGame::click(int x, int y) {
    press(x, y);
    release(x, y);
}

void HeadlessGame::rightClick(int x, int y) {
    post(platform::WM_RBUTTONDOWN, static_cast<int>(platform::MK_RBUTTON), x, y);
    post(platform::WM_RBUTTONUP, 0, x, y);
}
