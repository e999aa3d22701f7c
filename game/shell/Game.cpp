#include "game/shell/Game.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/objects/Color.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Logger.h"
#include "framework/core/objects/Object.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/graphics/images/ImageDecoder.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"
#include "platform/InputTranslator.h"
#include "platform/Log.h"
#include "platform/MessageQueue.h"
#include "platform/System.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kFramesPerSecond = 60;
constexpr int kIconId = 101;
// The name the game goes by until "default.xml" gives its own.
constexpr const char* kFallbackGameName = "Jigsaw";
constexpr std::uint32_t kBackground = 0xFF202830u;

// The program's own icon resources, by the ids the display is given.
const char* iconFile(int iconId) {
    return iconId == kIconId ? "art/shell/window_icon.png" : nullptr;
}

void setWindowIcon(Renderer& renderer) {
    const char* name = iconFile(renderer.getIconId());
    if (!name) {
        return;
    }
    std::ifstream in(dataFilePath(name), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    Holder<MemoryBuffer32> icon(loadPngImage(bytes.data(), bytes.size()));
    if (!icon) {
        platform::logLine(std::string("no window icon in ") + dataFilePath(name).string());
        return; // a window without its icon is still a window
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(icon->getWidth()) * icon->getHeight());
    for (int y = 0; y < icon->getHeight(); ++y) {
        pixels.insert(pixels.end(), icon->row(y), icon->row(y) + icon->getWidth());
    }
    renderer.getWindow().setIcon(pixels.data(), icon->getWidth(), icon->getHeight());
}

// Feeds the main loop from the thread's queue into the display's window procedure.
class WindowPump : public MessagePump {
public:
    explicit WindowPump(Renderer& renderer)
        : renderer_(renderer) {}

    bool peekMessage(platform::Message& out) override { return platform::mainQueue().peek(out); }

    // The quit message belongs to the loop, not to the window.
    void dispatchMessage(const platform::Message& message) override {
        if (message.message != platform::WM_QUIT) {
            renderer_.windowProcedure(message);
        }
    }

private:
    Renderer& renderer_;
};

void runWithDisplay(Renderer& renderer) {
    setWindowIcon(renderer);
    platform::InputTranslator translator;
    translator.setPointerMapping([&renderer] { return renderer.getWindow().pointerMapping(); });
    platform::mainQueue().setTranslator(translator.asQueueTranslator());

    Painter* screen = renderer.getScreenPainter();
    screen->setColor(Color(kBackground));
    screen->fillRectAt(0, 0, renderer.getWidth(), renderer.getHeight());

    // The screens draw into the display's back buffer and hear its window messages; each
    // frame runs the scenes first, then shows the result.
    SceneManager* scenes = SceneManager::create();
    scenes->setScreenPainter(screen);
    scenes->setMessageListeners(renderer.getMessageListeners());
    FrameScheduler::create()->setFramesPerSecond(kFramesPerSecond);
    FrameScheduler::get()->addHandler(scenes);
    FrameScheduler::get()->addHandler(&renderer);

    WindowPump pump(renderer);
    runMainLoop(pump, [] { return true; });

    renderer.shutdown();
    Renderer::releaseInstance();
    HandlerScheduler::releaseInstance();
    SceneManager::releaseInstance();
    platform::mainQueue().setTranslator(nullptr);
}

// The framework services that come before the window, in start-up order: the log folder,
// plain data files, the property store with the game's names and texts from "default.xml".
// Released in the reverse order.
class CoreServices {
public:
    CoreServices() {
        createRootObject();
        Logger::instance(0, 0);
        FileSystem::create("", kModePlainFile);
        PropertyStore::create();
        registerCoreClasses();
        Holder<ConfigDocument> defaults(new ConfigDocument("default.xml"));
        defaults->loadAll();
        defaults->instantiateChildren();
    }
    ~CoreServices() {
        PropertyStore::releaseInstance();
        ClassRegistry::releaseInstance();
        FileSystem::releaseInstance();
        releaseRootObject();
    }
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    static std::string gameName() {
        const std::string& name = PropertyStore::getString("GAME_NAME");
        return name.empty() ? kFallbackGameName : name;
    }
};

} // namespace

int runGame() {
    CoreServices services;
    const std::string gameName = CoreServices::gameName();
    if (checkAlreadyRunning(gameName)) {
        return 0;
    }
    int exitCode = 1;
    if (platform::startVideo()) {
        RendererStartRecord record;
        record.title = gameName;
        record.width = kScreenWidth;
        record.height = kScreenHeight;
        record.iconId = kIconId;
        if (Renderer* renderer = Renderer::create(record)) {
            runWithDisplay(*renderer);
            exitCode = 0;
        }
        platform::stopVideo();
    }
    return exitCode;
}
