/*
 * Runs the game without a window. The constructor builds the game's singletons one after another,
 * loads the requested sections and gives the scene manager a painter on a memory buffer and a list
 * of message listeners; the destructor takes all of it down again. Scenes advance only through
 * frames(), and each posted mouse message is followed by one frame, so input is handled in the
 * order of the calls. The buffer can be saved as a PNG at any point between frames.
 */
#include "tools/headless/HeadlessGame.h"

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
#include "platform/Paths.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The game's own volume defaults.
constexpr int kEffectsVolume = 194;
constexpr int kMusicVolume = 84;

// mkdtemp replaces the six X's in place and creates the folder, so the template has to be a
// writable array and not a pointer to a literal. Failure ends the process, since nothing may run
// against the real user folder.
std::filesystem::path makeUserFolder() {
    char folder[] = "/tmp/jigsaw-headless-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    ::setenv(platform::kUserFolderVariable, folder, 1);
    return folder;
}

void makeDefinitions(const std::vector<const char*>& files) {
    Holder<ConfigDocument> definitions(new ConfigDocument(""));
    for (const char* file : files) {
        definitions->addFile(file);
    }
    definitions->loadAll();
    definitions->instantiateChildren();
}

// Returns only when the loader reports that it is done, asking once a millisecond, so the rest of
// the constructor finds the sections loaded.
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

// A named current player wins; otherwise the last one added is selected, so "A", "B" selects "B".
// With neither names nor a current player, nobody is selected.
void addPlayers(const HeadlessGame::Setup& setup) {
    PlayerManager* players = PlayerManager::create();
    for (const std::string& name : setup.players) {
        players->addPlayer(new VantryPlayer(name));
    }
    if (!setup.currentPlayer.empty()) {
        players->selectPlayer(setup.currentPlayer);
    } else if (!setup.players.empty()) {
        players->selectPlayer(setup.players.back());
    }
}

} // namespace

HeadlessGame::HeadlessGame(const Setup& setup) {
#ifdef JIGSAW_SOURCE_DATA_DIR
    platform::setDataFolderFallback(JIGSAW_SOURCE_DATA_DIR);
#endif
    // Set before any part of the game is created, so that whatever looks up the user folder finds
    // the temporary one.
    userFolder_ = makeUserFolder();
    createRootObject();
    FileSystem::create("", kModePlainFile);
    PropertyStore::create();
    // Comes before makeDefinitions, so that the classes are known when the documents create their
    // objects.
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
    // The scene manager gets plain pointers to the painter and the listeners, which this object
    // holds. The destructor releases the manager in its body, before these members are destroyed.
    scenes_->setScreenPainter(painter_.get());
    scenes_->setMessageListeners(messages_.get());
}

HeadlessGame::~HeadlessGame() {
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
    std::error_code ignored;
    // Done last, so files written while the parts above shut down are removed too.
    std::filesystem::remove_all(userFolder_, ignored);
}

// The time is per frame, not for the whole call: frames(10, 20) advances the scenes by 200 ms.
void HeadlessGame::frames(int count, int elapsedMs) {
    for (int frame = 0; frame < count; ++frame) {
        scenes_->update(elapsedMs);
    }
}

void HeadlessGame::post(unsigned message, int keys, int x, int y) {
    // Packs the position as Windows mouse messages do, x in the low 16 bits and y above: x 300, y
    // 200 gives 0x00C8012C. The mask keeps the sign bits of a negative x out of the y half.
    messages_->broadcast(message, static_cast<std::uintptr_t>(keys),
                         static_cast<std::intptr_t>((y << 16) | (x & 0xFFFF)));
    frames(1);
}

void HeadlessGame::press(int x, int y) {
    post(platform::WM_LBUTTONDOWN, static_cast<int>(platform::MK_LBUTTON), x, y);
}

void HeadlessGame::release(int x, int y) {
    // No key flag is sent, because the button is no longer down when its release is reported.
    post(platform::WM_LBUTTONUP, 0, x, y);
}

void HeadlessGame::move(int x, int y, bool held) {
    post(platform::WM_MOUSEMOVE, held ? static_cast<int>(platform::MK_LBUTTON) : 0, x, y);
}

// Takes two frames, one with the button down and one after it is up.
void HeadlessGame::click(int x, int y) {
    press(x, y);
    release(x, y);
}

void HeadlessGame::rightClick(int x, int y) {
    post(platform::WM_RBUTTONDOWN, static_cast<int>(platform::MK_RBUTTON), x, y);
    post(platform::WM_RBUTTONUP, 0, x, y);
}

bool HeadlessGame::writePng(const std::filesystem::path& path) const {
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // If either struct could not be created, info is null and setjmp is not reached, as it needs a
    // valid png.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        const std::uint32_t* pixels = screen_->row(y);
        for (int x = 0; x < kWidth; ++x) {
            // Takes red, green and blue from bits 16, 8 and 0 and drops the top byte: 0xFF204060
            // becomes 0x20, 0x40, 0x60.
            row[x * 3] = static_cast<png_byte>(pixels[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // write.
    return std::fclose(file) == 0;
}
