// Shows the player, new-player, settings and help dialogs one by one on the title screen's
// background, with the game's own definitions, art, fonts and texts, and writes the screen of
// each to a PNG. The scenes draw into the game's 800 x 600 back buffer, so each picture is
// exactly what the window shows; no window is opened.
//
// Usage: dialog_screenshots <output folder>
// Players and settings live in a temporary user folder, removed at the end.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/input/ListenerList.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/InputLabel.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/dialogs/DialogSettings.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "game/shell/ShellClasses.h"
#include "game/shell/dialogs/DialogNewPlayer.h"
#include "game/shell/dialogs/DialogPlayers.h"
#include "game/shell/dialogs/TitleScreenLink.h"
#include "platform/Clock.h"
#include "tools/screenshots/ScreenshotSupport.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFrameMs = 16;
// Long enough for a dialog to slide in and its hand to leave.
constexpr int kSettleFrames = 70;
constexpr const char* kSections[] = {"preloading", "defaultSection", "dialogs", "titleSection"};

void startServices() {
    createRootObject();
    FileSystem::create("", kModePlainFile);
    PropertyStore::create();
    registerAllClasses();
    Holder<ConfigDocument> texts(new ConfigDocument(""));
    texts->addFile("default.xml");
    texts->loadAll();
    texts->instantiateChildren();

    ResourceManager* resources = ResourceManager::create();
    resources->addDefinitionFile("resources.xml");
    resources->loadDefinitions();
    resources->enableLoading();
    for (const char* section : kSections) {
        resources->requestSection(section);
    }
    while (!resources->isLoadingDone()) {
        platform::sleep(1);
    }
    DialogFactory::create("dialogs.xml");

    SettingsStore::create(new GameSettings());
    SettingsStore::get()->settings().setSoundVolume(194);
    SettingsStore::get()->settings().setMusicVolume(84);
    PlayerManager* players = PlayerManager::create();
    for (const char* name : {"Ann", "Bob", "Cyril"}) {
        players->addPlayer(new VantryPlayer(name));
    }
    players->selectPlayer("Bob");
}

void stopServices() {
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

// One picture: `open` shows a dialog on the title screen, which then runs until it settles and
// `ready` holds (a blinking cursor shown, say).
struct Shot {
    const char* file;
    const char* dialog;
    std::function<void(Scene&)> open;
    std::function<bool()> ready = [] { return true; };
};

// The new player's name typed, its cursor at the end of it.
void typeNewName(Scene& scene) {
    if (DialogNewPlayer* dialog = DialogNewPlayer::show(scene)) {
        dialog->getNameField()->setText(u"Dora");
    }
}

bool cursorShown(Scene& scene) {
    auto* dialog =
        static_cast<DialogNewPlayer*>(scene.getComponent(DialogNewPlayer::kDefinitionId));
    const Sprite* cursor = dialog ? dialog->getNameField()->getCursor() : nullptr;
    return !cursor || (cursor->isVisible() && cursor->getAlpha() == 255);
}

} // namespace

int main(int argc, char** argv) {
    const auto folders = startScreenshotRun(argc, argv, "jigsaw-screenshots");
    if (!folders) {
        return 2;
    }
    const std::filesystem::path& output = folders->output;

    startServices();
    Holder<GameContext> context(new GameContext(false));
    Holder<MemoryBuffer32> screen(createBuffer32(kWidth, kHeight));
    Holder<Painter> painter(screen->createPainter());
    Holder<ListenerList> messages(new ListenerList());
    SceneManager* scenes = SceneManager::create();
    scenes->setScreenPainter(painter.get());
    scenes->setMessageListeners(messages.get());

    auto* title = new MainPuzzleScreen();
    title->getRootNode()->addChild(
        new Sprite(0, 0, findImageResource("TITLE_BACKGROUND", "titleSection")));
    scenes->registerScene(kTitleScreenName, title);
    scenes->setNextScene(title);
    scenes->update(kFrameMs);

    const Shot shots[] = {
        {"players.png", DialogPlayers::kDefinitionId, [](Scene& s) { DialogPlayers::show(s); }},
        {"new_player.png", DialogNewPlayer::kDefinitionId, &typeNewName,
         [title] { return cursorShown(*title); }},
        {"settings.png", DialogSettings::kDefinitionId, [](Scene& s) { DialogSettings::show(s); }},
        {"help.png", DialogHelp::kDefinitionId,
         [](Scene& s) { DialogHelp::show(s, DialogHelp::kClassicPage); }},
    };
    int failures = 0;

    for (const Shot& shot : shots) {
        shot.open(*title);
        if (!title->isComponentAdded(shot.dialog)) {
            std::fprintf(stderr, "%s: the dialog %s was not shown\n", shot.file, shot.dialog);
            ++failures;
            continue;
        }
        for (int frame = 0; frame < kSettleFrames || (!shot.ready() && frame < 2 * kSettleFrames);
             ++frame) {
            scenes->update(kFrameMs);
        }
        if (!writeScreenPng(*screen, output / shot.file)) {
            std::fprintf(stderr, "%s: could not be written\n", shot.file);
            ++failures;
        }
        title->discardComponent(shot.dialog);
        scenes->update(kFrameMs);
    }

    context.reset();
    stopServices();
    std::filesystem::remove_all(folders->userFolder);
    return failures == 0 ? 0 : 1;
}
