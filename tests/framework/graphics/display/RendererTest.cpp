/*
 * Runs the renderer against a real SDL window and checks what it shows, announces and posts. The
 * fixture brings up SDL video, start() creates the shared renderer and hooks in a recording
 * listener, and the tests then draw through the screen painter or hand window messages straight to
 * windowProcedure. Results are read from three places: the pixels of the host's SDL renderer, the
 * listener's record, and the main message queue. TearDown releases the renderer before video is
 * shut down, and drains the queue so that one test's messages do not reach the next.
 */
#include "framework/graphics/display/Renderer.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/input/InputListener.h"
#include "framework/core/input/InputListenerGroup.h"
#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/input/WindowMessageListener.h"
#include "framework/core/objects/Color.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/graphics/painters/Painter16.h"
#include "platform/Desktop.h"
#include "platform/InputTranslator.h"
#include "platform/MessageQueue.h"
#include "platform/Paths.h"
#include "platform/RegistryStore.h"
#include "platform/ScreenMapping.h"
#include "platform/SingleInstance.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using platform::Message;

// The third message argument is left out, so expectations name just the message and its wParam.
// The defaulted comparison lets whole vectors of these be compared with EXPECT_EQ.
struct Heard {
    unsigned message;
    std::uintptr_t wParam;
    bool operator==(const Heard&) const = default;
};

class RecordingListener : public WindowMessageListener {
public:
    void onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
        heard.push_back({message, wParam});
    }
    // Only the display's own announcements, in order.
    std::vector<Heard> announcements() const {
        std::vector<Heard> own;
        for (const Heard& h : heard) {
            // Ignoring the low byte keeps the ids 0xAF00FA00 to 0xAF00FAFF and drops ordinary
            // window messages such as WM_SIZE, which the listener hears as well.
            if ((h.message & 0xFFFFFF00u) == 0xAF00FA00u) {
                own.push_back(h);
            }
        }
        return own;
    }
    std::vector<Heard> heard;
};

// A display on a desktop of a chosen depth.
class DesktopOfDepth : public Renderer {
public:
    explicit DesktopOfDepth(int bits)
        : bits_(bits) {}
    // Answers with the constructor's number, so the depth cases do not depend on the mode of the
    // machine that runs them.
    int getDisplayBitDepth() const override { return bits_; }

private:
    int bits_;
};

RendererStartRecord gameRecord() {
    RendererStartRecord record;
    record.title = "Jigsaw";
    record.width = 800;
    record.height = 600;
    record.iconId = 101;
    return record;
}

// The preference is in bytes per pixel, not bits: 2 asks for a 16-bit screen, and 0 is what the
// cases without a wish pass.
RendererSetUpRecord setUpRecord(bool fullScreen, int preferred) {
    RendererSetUpRecord record;
    record.title = "Jigsaw";
    record.width = 800;
    record.height = 600;
    record.fullScreen = fullScreen;
    record.preferredBytesPerPixel = preferred;
    return record;
}

class RendererTest : public ::testing::Test {
protected:
    // SDL counts the initialisations of a subsystem, so this one has to be matched by exactly one
    // quit in TearDown. A test that quits video itself must start it again.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void TearDown() override {
        // The renderer goes first, while the SDL video its window belongs to is still up. Draining
        // comes after the release so that messages posted during it are removed too.
        Renderer::releaseInstance();
        drainQueue();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // What the window shows, as 0xRRGGBB.
    static std::vector<std::uint32_t> screenOf(Renderer& renderer) {
        // Reads from the SDL renderer behind the window, not from the back buffer, so a drawing
        // that was never presented does not show up here.
        SDL_Renderer* host = SDL_GetRenderer(SDL_GetWindowFromID(renderer.getWindow().id()));
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(host, &width, &height);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        EXPECT_EQ(
            SDL_RenderReadPixels(host, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4),
            0)
            << SDL_GetError();
        // This SDL format has an unused top byte. Clearing it lets the tests compare with plain
        // 0xRRGGBB values.
        for (std::uint32_t& pixel : pixels) {
            pixel &= 0xFFFFFFu;
        }
        return pixels;
    }

    static void fill(Painter& painter, std::uint32_t colour, int x, int y, int w, int h) {
        painter.setColor(Color(colour));
        painter.fillRectAt(x, y, w, h);
    }

    // The messages posted to the main queue since the last drain.
    static std::vector<Message> drainQueue() {
        std::vector<Message> posted;
        Message message;
        while (platform::mainQueue().peek(message)) {
            posted.push_back(message);
        }
        return posted;
    }

    // Calls the window procedure directly and bypasses the queue. What drainQueue finds after a
    // send was therefore posted in response, not put there by the test.
    static void send(Renderer& renderer, std::uint32_t message, std::uintptr_t wParam = 0) {
        renderer.windowProcedure({renderer.getWindow().handle(), message, wParam, 0});
    }

    Renderer& start() {
        Renderer* renderer = Renderer::create(gameRecord());
        EXPECT_NE(renderer, nullptr);
        // Added once the window exists, so messages from the creation itself are not recorded. The
        // listener is a member of the fixture and outlives the renderer, which TearDown releases.
        renderer->getMessageListeners()->add(&listener);
        return *renderer;
    }

    RecordingListener listener;
};

TEST_F(RendererTest, StartsWithAWindowAndAPainterOnTheBackBuffer) {
    Renderer& renderer = start();
    EXPECT_EQ(Renderer::get(), &renderer);
    EXPECT_EQ(InputDisplay::current(), &renderer);
    EXPECT_EQ(SessionDisplay::current(), &renderer);
    EXPECT_TRUE(renderer.getWindow().isOpen());
    EXPECT_FALSE(renderer.isFullScreen());
    EXPECT_EQ(renderer.getTitle(), "Jigsaw");
    EXPECT_EQ(renderer.getIconId(), 101);
    EXPECT_EQ(renderer.getBytesPerPixel(), 4);

    PixelBuffer* back = renderer.getBackBuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getWidth(), 800);
    EXPECT_EQ(back->getHeight(), 600);
    // 800 pixels of 4 bytes each, with no padding at the end of a row.
    EXPECT_EQ(back->getPitch(), 3200);
    EXPECT_TRUE(isKindOf<MemoryBuffer32>(back));
    ASSERT_NE(renderer.getScreenPainter(), nullptr);
    EXPECT_EQ(renderer.getScreenPainter()->getTarget(), back);

    // What the scenes draw is what the window shows after the frame.
    fill(*renderer.getScreenPainter(), 0xFF336699u, 100, 50, 20, 10);
    renderer.update(16);
    const std::vector<std::uint32_t> shown = screenOf(renderer);
    ASSERT_EQ(shown.size(), 800u * 600u);
    // The rectangle covers x 100 to 119 and y 50 to 59. Index 55 * 800 + 110 lies inside it, x 120
    // is the first column to its right, and y 49 is the row just above.
    EXPECT_EQ(shown[55 * 800 + 110], 0x336699u);
    EXPECT_EQ(shown[55 * 800 + 120], 0x000000u);
    EXPECT_EQ(shown[49 * 800 + 110], 0x000000u);

    // A window that needs painting is shown the back buffer as it is.
    fill(*renderer.getScreenPainter(), 0xFFABCDEFu, 0, 0, 4, 4);
    send(renderer, platform::WM_PAINT);
    // No update ran since the second fill, so this colour can have reached the window through
    // WM_PAINT alone.
    EXPECT_EQ(screenOf(renderer)[2 * 800 + 2], 0xABCDEFu);
}

TEST_F(RendererTest, AFailedStartLeavesNothingBehind) {
    // A width of zero makes the start fail. Neither the shared instance nor the input display may
    // then point at the half-made renderer.
    RendererStartRecord noSize = gameRecord();
    noSize.width = 0;
    EXPECT_EQ(Renderer::create(noSize), nullptr);
    EXPECT_EQ(Renderer::get(), nullptr);
    EXPECT_EQ(InputDisplay::current(), nullptr);

    // Without video, as when the host has no display at all.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(Renderer::create(gameRecord()), nullptr);
    EXPECT_EQ(Renderer::get(), nullptr);
    EXPECT_EQ(InputDisplay::current(), nullptr);
    // Gives back the initialisation taken away above, which the last create needs and which
    // TearDown's quit is matched with.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);

    // A display that failed does not stop the next one.
    EXPECT_NE(Renderer::create(gameRecord()), nullptr);
}

// The desktop's depth is in bits, while the preferred and the chosen depth are in bytes per pixel:
// a 16-bit desktop is expected to give 2. The text in `what` names the case and is added to its
// failure messages.
struct DepthCase {
    const char* what;
    int desktopBits;
    int preferred;
    bool fullScreen;
    int depthChosen; // what the desktop and the request call for
    bool fullScreenShown;
};

class RendererDepth : public RendererTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(RendererDepth, FollowsTheDesktopAndKeepsAPainter) {
    const DepthCase& c = GetParam();
    // Held by the test instead of made through Renderer::create, which would build a plain
    // Renderer without the overridden depth. Hence setUp is called by hand.
    Holder<DesktopOfDepth> renderer(new DesktopOfDepth(c.desktopBits));
    ASSERT_TRUE(renderer->setUp(setUpRecord(c.fullScreen, c.preferred))) << c.what;

    const int expected = c.depthChosen;
    // The depth has to agree in three places, the renderer, its window and the back buffer, and
    // the painter's class has to follow it. A mismatch would have a painter write pixels of the
    // wrong size.
    EXPECT_EQ(renderer->getBytesPerPixel(), expected) << c.what;
    EXPECT_EQ(renderer->getWindow().bytesPerPixel(), expected) << c.what;
    EXPECT_EQ(renderer->getBackBuffer()->getPixelFormat().bytesPerPixel, expected) << c.what;
    ASSERT_NE(renderer->getScreenPainter(), nullptr) << c.what;
    EXPECT_EQ(isKindOf<Painter16>(renderer->getScreenPainter()), expected == 2) << c.what;
    EXPECT_EQ(renderer->isFullScreen(), c.fullScreenShown) << c.what;
    EXPECT_EQ(renderer->getWindow().isFullScreen(), c.fullScreenShown) << c.what;
    EXPECT_TRUE(renderer->present()) << c.what;
}

// A preference of 2 counts in full screen but not in a window, as the third and fourth rows show.
// The 24-bit row is the one where the mode differs from the request: asked for a window, it ends
// in full screen at 2 bytes. The 8-bit and unknown desktops get 4 bytes and stay windowed.
INSTANTIATE_TEST_SUITE_P(
    Table, RendererDepth,
    ::testing::Values(DepthCase{"32-bit desktop, window", 32, 0, false, 4, false},
                      DepthCase{"32-bit desktop, full screen", 32, 0, true, 4, true},
                      DepthCase{"16 bits asked for in full screen", 32, 2, true, 2, true},
                      DepthCase{"a window keeps the desktop's depth", 32, 2, false, 4, false},
                      DepthCase{"16-bit desktop, window", 16, 0, false, 2, false},
                      DepthCase{"24-bit desktop started windowed", 24, 0, false, 2, true},
                      DepthCase{"8-bit desktop", 8, 0, false, 4, false},
                      DepthCase{"unknown desktop", 0, 0, false, 4, false}),
    NamedBy<&DepthCase::what>());

// The lead's screenshots in both depths come from the same game: the depth chosen in the
// settings gives a 16-bit screen, drawn by the 16-bit painter and shown through a 16-bit
// texture.
TEST_F(RendererTest, SixteenBitsChosenInTheSettingsAreDrawnAndShown) {
    ScratchFolder scratch;
    const std::string key = "Software\\brelt\\Games\\jigsaw\\";
    ASSERT_TRUE(platform::RegistryStore().setNumber(key, "bitdepth", 16));
    ASSERT_TRUE(platform::RegistryStore().setNumber(key, "fullscreen", 1));
    SettingsStore* store = SettingsStore::create(new GameSettings());
    // The key path has to be set before loading, since the two values were written under that key.
    store->setKeyPath(key);
    store->loadFromRegistry();
    RendererStartRecord record = gameRecord();
    record.fullScreen = store->settings().getFullScreen();
    record.preferredBytesPerPixel = store->settings().preferredBytesPerPixel();
    // The record already holds its own copies of both values, so the store can go before the
    // renderer is created.
    SettingsStore::releaseInstance();
    ASSERT_TRUE(record.fullScreen);
    ASSERT_EQ(record.preferredBytesPerPixel, 2);

    Renderer* renderer = Renderer::create(record);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->getBytesPerPixel(), 2);
    EXPECT_EQ(renderer->getWindow().bytesPerPixel(), 2);
    Painter* painter = renderer->getScreenPainter();
    ASSERT_TRUE(isKindOf<Painter16>(painter));
    ASSERT_TRUE(isKindOf<MemoryBuffer16>(renderer->getBackBuffer()));

    // A background, and over it a picture with soft and opaque parts, as the scenes draw.
    fill(*painter, 0xFF2060A0u, 0, 0, 800, 600);
    Holder<MemoryBuffer32> picture(createBuffer32(200, 100));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The left half is opaque and the right half is white with alpha 0x80. Placed at (300,
            // 250), the halves cover x 300 to 399 and x 400 to 499, with y 250 to 349 for both, so
            // the samples at (350, 300) and (450, 300) lie well away from the edges.
            picture->pixel(x, y) = x < 100 ? 0xFFF0C040u : 0x80FFFFFFu;
        }
    }
    painter->blit(picture.get(), 300, 250);
    renderer->update(16);

    // The screen is scaled to the desktop; the middle of each area is shown as it was drawn,
    // each channel within what RGB565 and the host's widening of it lose.
    const std::vector<std::uint32_t> shown = screenOf(*renderer);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(SDL_GetWindowFromID(renderer->getWindow().id())),
                              &outputWidth, &outputHeight);
    // Full screen output has the desktop's size, not 800 x 600, so the game's coordinates cannot
    // index the captured pixels directly.
    const platform::ScreenMapping mapping(outputWidth, outputHeight, 800, 600);
    const auto shownAt = [&](int x, int y) {
        const platform::Rect& area = mapping.destination();
        // Scales a game position into the area the picture fills and adds that area's offset. If
        // the area began at x 160 and were 1600 wide, game x 100 would land at 160 + 100 * 1600 /
        // 800 = 360.
        const int ox = area.x + x * area.width / 800;
        const int oy = area.y + y * area.height / 600;
        return shown[static_cast<std::size_t>(oy) * outputWidth + ox];
    };
    const auto near = [](std::uint32_t got, std::uint32_t expected) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((got >> shift) & 0xFFu);
            const int b = static_cast<int>((expected >> shift) & 0xFFu);
            // A five-bit channel drops the low three bits of a byte, a loss of up to 7, so a
            // distance of 8 is still taken as equal. The top byte is not compared.
            if (std::abs(a - b) > 8) {
                return false;
            }
        }
        return true;
    };
    EXPECT_PRED2(near, shownAt(100, 100), 0x2060A0u);
    EXPECT_PRED2(near, shownAt(350, 300), 0xF0C040u);
    // Half-way white over the background.
    EXPECT_PRED2(near, shownAt(450, 300), 0x8FAFCFu);
}

// A failed query marks the test as failed but still returns, because EXPECT_TRUE does not stop the
// caller.
platform::DesktopMode desktop() {
    platform::DesktopMode mode;
    EXPECT_TRUE(platform::desktopMode(mode));
    return mode;
}
int desktopWidth() {
    return desktop().width;
}
int desktopHeight() {
    return desktop().height;
}

// The 800 x 600 window sits in the middle of the desktop.
void expectCentred(SDL_Window* host) {
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(host, &left, &top);
    // On a 1920 x 1080 desktop this expects left (1920 - 800) / 2 = 560 and top (1080 - 600) / 2 =
    // 240.
    EXPECT_EQ(left, (desktopWidth() - 800) / 2);
    EXPECT_EQ(top, (desktopHeight() - 600) / 2);
}

TEST_F(RendererTest, ResizeAndCentrePutsAMovedWindowBackInTheMiddle) {
    Renderer& renderer = start();
    SDL_Window* host = SDL_GetWindowFromID(renderer.getWindow().id());
    // Moves the window away first, so that the place it got at the start cannot satisfy the check.
    SDL_SetWindowPosition(host, 3, 4);
    renderer.resizeAndCentre();
    expectCentred(host);
}

TEST_F(RendererTest, AltEnterTwiceAnnouncesBothSwitchesAndEndsWindowed) {
    Renderer& renderer = start();
    SDL_Window* host = SDL_GetWindowFromID(renderer.getWindow().id());
    Painter* painter = renderer.getScreenPainter();
    fill(*painter, 0xFF00FF00u, 0, 0, 10, 10);

    send(renderer, platform::WM_SYSKEYDOWN, platform::VK_RETURN);
    EXPECT_TRUE(renderer.isFullScreen());
    EXPECT_NE(SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    send(renderer, platform::WM_SYSKEYDOWN, platform::VK_RETURN);

    // The wParam carries the new mode: 1 on entering full screen, 0 on leaving it. Comparing the
    // whole list also catches a repeated or reversed announcement.
    const std::vector<Heard> expected{{kFullScreenChangedMessage, 1},
                                      {kFullScreenChangedMessage, 0}};
    EXPECT_EQ(listener.announcements(), expected);
    EXPECT_FALSE(renderer.isFullScreen());
    // SDL's desktop full-screen flag contains this bit as well, so a zero here rules out both
    // kinds of full screen.
    EXPECT_EQ(SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN, 0u);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(host, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    expectCentred(host);
    // The renderer's own idea of its position has to follow the window, not keep the one from full
    // screen.
    EXPECT_EQ(renderer.getX(), (desktopWidth() - 800) / 2);
    EXPECT_EQ(renderer.getY(), (desktopHeight() - 600) / 2);

    // The same screen, painter and picture come back.
    EXPECT_EQ(renderer.getScreenPainter(), painter);
    ASSERT_TRUE(renderer.present());
    // The green square was drawn before the first switch and not again, so the back buffer's
    // contents must have survived both.
    EXPECT_EQ(screenOf(renderer)[5 * 800 + 5], 0x00FF00u);

    renderer.setFullScreen(false);
    EXPECT_EQ(listener.announcements().size(), 2u) << "asking for the mode in use says nothing";
}

TEST_F(RendererTest, ADeviceResetIsRebuiltAndDrawingGoesOn) {
    Renderer& renderer = start();
    Painter* painter = renderer.getScreenPainter();
    fill(*painter, 0xFFFF0000u, 0, 0, 800, 600);
    ASSERT_TRUE(renderer.present());

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    // SDL calls event watchers while an event is being pushed. With the queue emptied before
    // anything polls it, the window can know of the reset from the push alone.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_TRUE(renderer.getWindow().isDeviceLost());

    fill(*painter, 0xFF0000FFu, 200, 100, 50, 50);
    // The next frame does the rebuild: the count goes to 1 and the lost state is cleared, while
    // the painter stays the same object, so pointers to it remain good.
    renderer.update(16);
    EXPECT_EQ(renderer.getWindow().deviceRebuilds(), 1);
    EXPECT_FALSE(renderer.getWindow().isDeviceLost());
    EXPECT_EQ(renderer.getScreenPainter(), painter);
    std::vector<std::uint32_t> shown = screenOf(renderer);
    // Pixel 0 is still red although nothing drew it after the reset. Pixel (220, 120) lies in the
    // blue square from (200, 100) to (249, 149), drawn while the device was lost.
    EXPECT_EQ(shown[0], 0xFF0000u) << "the frame from before the reset is kept";
    EXPECT_EQ(shown[120 * 800 + 220], 0x0000FFu) << "and drawn over";

    // Asked for directly, a rebuild takes place even though the device is not lost, which is why
    // the count moves on to 2.
    renderer.restoreSurfaces();
    EXPECT_EQ(renderer.getWindow().deviceRebuilds(), 2);
    fill(*painter, 0xFFFFFFFFu, 0, 0, 1, 1);
    ASSERT_TRUE(renderer.present());
    shown = screenOf(renderer);
    EXPECT_EQ(shown[0], 0xFFFFFFu);
    EXPECT_EQ(shown[120 * 800 + 220], 0x0000FFu);
}

TEST_F(RendererTest, APainterKeptPastShutdownDrawsNothing) {
    Renderer& renderer = start();
    // The holder keeps the painter alive after the renderer has let go of it, as a scene might
    // that still has it at shut-down.
    Holder<Painter> kept(renderer.getScreenPainter());
    renderer.shutdown();
    EXPECT_EQ(renderer.getScreenPainter(), nullptr);
    EXPECT_EQ(renderer.getBackBuffer(), nullptr);
    EXPECT_FALSE(renderer.getWindow().isOpen());
    EXPECT_EQ(InputDisplay::current(), nullptr);
    EXPECT_EQ(SessionDisplay::current(), nullptr);
    // The window's memory is gone; the sanitizer would catch a write into it.
    fill(*kept, 0xFFFFFFFFu, 0, 0, 800, 600);
    kept->drawLine(0, 0, 799, 599);
    // The painter still has its target, but that buffer no longer has memory behind it, so locking
    // it fails and the calls above had nothing to write to.
    EXPECT_FALSE(kept->getTarget()->lock());
}

TEST_F(RendererTest, StartingAgainLetsGoOfTheEarlierScreen) {
    Renderer& renderer = start();
    Holder<Painter> earlier(renderer.getScreenPainter());
    RendererSetUpRecord smaller = setUpRecord(false, 0);
    smaller.width = 200;
    smaller.height = 100;
    // A second setUp on the same renderer replaces the 800 x 600 screen with one of 200 x 100. The
    // earlier painter must be cut off, not redirected to the new memory.
    ASSERT_TRUE(renderer.setUp(smaller));
    EXPECT_NE(renderer.getScreenPainter(), earlier.get());
    EXPECT_EQ(renderer.getBackBuffer()->getWidth(), 200);
    // Drawn at the earlier size, this would run past the smaller screen's memory.
    fill(*earlier, 0xFFFFFFFFu, 0, 0, 800, 600);
    EXPECT_FALSE(earlier->getTarget()->lock());
}

// Every message reaches the listeners first; then the window handles it.
TEST_F(RendererTest, WindowSizeMessagesAnnounceAfterTheListenersHeardThem) {
    Renderer& renderer = start();
    send(renderer, platform::WM_SIZE, platform::SIZE_MINIMIZED);
    send(renderer, platform::WM_SIZE, platform::SIZE_RESTORED);
    // Compares the full record, not just the announcements, because the order is the point: each
    // WM_SIZE is heard before the announcement it causes. Both announcements carry a wParam of 0.
    const std::vector<Heard> expected{{platform::WM_SIZE, platform::SIZE_MINIMIZED},
                                      {kWindowMinimisedMessage, 0},
                                      {platform::WM_SIZE, platform::SIZE_RESTORED},
                                      {kWindowRestoredMessage, 0}};
    EXPECT_EQ(listener.heard, expected);
}

TEST_F(RendererTest, MaximisingSwitchesToFullScreen) {
    Renderer& renderer = start();
    send(renderer, platform::WM_SIZE, platform::SIZE_MAXIMIZED);
    EXPECT_TRUE(renderer.isFullScreen());
    EXPECT_EQ(listener.announcements(), (std::vector<Heard>{{kFullScreenChangedMessage, 1}}));
}

// The window manager's maximise (its caption button or a double click on the caption) reaches
// the game as the host's event and switches to full screen.
TEST_F(RendererTest, MaximisingTheWindowFromItsCaptionSwitchesToFullScreen) {
    Renderer& renderer = start();
    platform::InputTranslator translator;
    // Set before the event is pushed, since the queue needs the translator to turn the host's
    // event into a message when it is drained.
    platform::mainQueue().setTranslator(translator.asQueueTranslator());
    SDL_Event maximised{};
    maximised.type = SDL_WINDOWEVENT;
    maximised.window.event = SDL_WINDOWEVENT_MAXIMIZED;
    maximised.window.windowID = renderer.getWindow().id();
    ASSERT_EQ(SDL_PushEvent(&maximised), 1);
    // The drained messages are a separate list, so whatever their handling posts is not walked
    // here and waits for TearDown.
    for (const Message& message : drainQueue()) {
        renderer.windowProcedure(message);
    }
    // The translator is local to this test while the queue is shared by the whole program, so the
    // queue must let go of it before the test returns.
    platform::mainQueue().setTranslator(nullptr);
    EXPECT_TRUE(renderer.isFullScreen());
    const std::vector<Heard> expected{{kFullScreenChangedMessage, 1}};
    EXPECT_EQ(listener.announcements(), expected);
}

// A window that was covered asks to be painted: the picture goes up again although it did not
// change.
TEST_F(RendererTest, PaintingTheWindowShowsThePictureAgain) {
    Renderer& renderer = start();
    fill(*renderer.getScreenPainter(), 0xFF0000FFu, 0, 0, 800, 600);
    renderer.update(16);
    SDL_Renderer* host = SDL_GetRenderer(SDL_GetWindowFromID(renderer.getWindow().id()));
    // Paints red straight into the host, behind the renderer's back. If the red is still there
    // after an update, the unchanged frame was skipped; if it gives way to blue, the picture was
    // shown again.
    SDL_SetRenderDrawColor(host, 255, 0, 0, 255);
    SDL_RenderClear(host);
    renderer.update(16);
    EXPECT_EQ(screenOf(renderer)[0], 0xFF0000u) << "an unchanged frame is not shown again";
    send(renderer, platform::WM_PAINT);
    EXPECT_EQ(screenOf(renderer)[0], 0x0000FFu);
}

TEST_F(RendererTest, ClosingTheWindowEndsTheMainLoop) {
    Renderer& renderer = start();
    // Empties the queue of anything left from the start, so that the count of one below speaks for
    // the close alone.
    drainQueue();
    send(renderer, platform::WM_CLOSE);
    const std::vector<Message> posted = drainQueue();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, platform::WM_QUIT);
    // The close leads on to WM_DESTROY, which reaches the listeners as well, while WM_QUIT goes to
    // the queue, where the main loop can find it.
    const std::vector<Heard> expected{{platform::WM_CLOSE, 0}, {platform::WM_DESTROY, 0}};
    EXPECT_EQ(listener.heard, expected);
    // Until shut-down the screen can still be drawn.
    EXPECT_NE(renderer.getScreenPainter(), nullptr);
}

TEST_F(RendererTest, FocusLossInFullScreenMinimisesOnceTheMessageIsHandled) {
    Renderer& renderer = start();
    drainQueue();
    send(renderer, platform::WM_KILLFOCUS);
    EXPECT_FALSE(renderer.isActive());
    EXPECT_TRUE(drainQueue().empty()) << "a window stays where it is";
    send(renderer, platform::WM_SETFOCUS);
    EXPECT_TRUE(renderer.isActive());

    renderer.setFullScreen(true);
    send(renderer, platform::WM_KILLFOCUS);
    EXPECT_FALSE(renderer.isActive());
    const std::vector<Message> posted = drainQueue();
    // The minimise is posted as a command rather than carried out while the focus message is being
    // handled. As the queue was last emptied before the switch to full screen, a single message
    // also shows that the switch itself posted nothing.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, platform::WM_SYSCOMMAND);
    EXPECT_EQ(posted[0].wParam, platform::SC_MINIMIZE);
    EXPECT_EQ(posted[0].window, renderer.getWindow().handle());
}

TEST_F(RendererTest, ServesAsTheInputDisplay) {
    Renderer& renderer = start();
    InputDisplay* display = InputDisplay::current();
    ASSERT_EQ(display, &renderer);
    EXPECT_EQ(display->width(), 800);
    EXPECT_EQ(display->height(), 600);
    EXPECT_TRUE(display->isActive());
    int x = 0;
    int y = 0;
    // Just the success is checked, since where the pointer stands depends on the host.
    EXPECT_TRUE(display->cursorPosition(x, y));
    Renderer::releaseInstance();
    EXPECT_EQ(InputDisplay::current(), nullptr);
}

// Keeps the position and the double-click flag of left presses, in the order they arrive; the
// unnamed third argument is dropped.
class ClickRecorder : public InputListener {
public:
    bool leftDown(int x, int y, int, bool doubleClick) override {
        clicks.push_back({x, y, doubleClick});
        return true;
    }
    struct Click {
        int x;
        int y;
        bool doubleClick;
        bool operator==(const Click&) const = default;
    };
    std::vector<Click> clicks;
};

TEST_F(RendererTest, ClicksReachTheSceneHeldToTheScreen) {
    Renderer& renderer = start();
    Holder<SceneInputHandler> input(new SceneInputHandler());
    InputListenerGroup group;
    ClickRecorder recorder;
    group.addListener(&recorder, false);
    input->addGroup(&group);
    // Clicks pass from the renderer's listeners to the input handler, which stores them until its
    // update and then gives them to the group and so to the recorder.
    renderer.getMessageListeners()->add(input.get());

    const platform::Window& window = renderer.getWindow();
    renderer.windowProcedure({window.handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                              platform::packPoint(30, 40)});
    // A captured pointer beyond the screen's corner.
    renderer.windowProcedure({window.handle(), platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON,
                              platform::packPoint(900, 700)});
    EXPECT_TRUE(recorder.clicks.empty()) << "input waits for the scene's frame";
    input->update(16);
    // The point (900, 700) is held to (800, 600), the screen's size itself and not the last pixel
    // at (799, 599). The second message arrives with its double-click flag set, and the order of
    // the two is kept.
    const std::vector<ClickRecorder::Click> expected{{30, 40, false}, {800, 600, true}};
    EXPECT_EQ(recorder.clicks, expected);
    // The handler belongs to this test, whereas the renderer stays until TearDown, so it is taken
    // off the list first.
    renderer.getMessageListeners()->remove(input.get());
}

struct CursorCase {
    int kind;
    platform::SystemCursor shown;
};

TEST_F(RendererTest, CursorKindsFollowTheTable) {
    using platform::SystemCursor;
    Renderer& renderer = start();
    EXPECT_EQ(renderer.getCursor(), SystemCursor::Arrow);
    // Kinds 0 to 6 have cursors of their own; 9 and -1 stand for numbers outside the table and
    // fall back to the arrow.
    const CursorCase cases[] = {
        {0, SystemCursor::Hidden}, {1, SystemCursor::AppStarting}, {2, SystemCursor::Arrow},
        {3, SystemCursor::Hand},   {4, SystemCursor::Help},        {5, SystemCursor::Wait},
        {6, SystemCursor::IBeam},  {9, SystemCursor::Arrow},       {-1, SystemCursor::Arrow}};
    for (const CursorCase& c : cases) {
        // Hiding the cursor first means that a visible result has to come from the next call.
        // Without it, an arrow left by an earlier case could pass for the fallback.
        renderer.setCursor(kCursorHidden);
        renderer.setCursor(c.kind);
        EXPECT_EQ(renderer.getCursor(), c.shown) << c.kind;
        EXPECT_EQ(renderer.getLastCursor(), c.shown) << c.kind;
        // SDL_QUERY reports whether the cursor is shown without changing it, so the host's state
        // is compared with the renderer's.
        const int visible = SDL_ShowCursor(SDL_QUERY);
        EXPECT_EQ(visible, c.shown == SystemCursor::Hidden ? SDL_DISABLE : SDL_ENABLE) << c.kind;
    }
    // A click brings the arrow back.
    renderer.setCursor(kCursorHidden);
    send(renderer, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON);
    EXPECT_EQ(renderer.getCursor(), SystemCursor::Arrow);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

class RendererTexts : public RendererTest {
protected:
    // Adds what loading texts needs to the base fixture: a properties folder, the registered core
    // classes, the property store and the file system. The base comes first, so video is up before
    // a test starts the renderer.
    void SetUp() override {
        RendererTest::SetUp();
        std::filesystem::create_directories(scratch / "properties");
        registerCoreClasses();
        PropertyStore::create();
        FileSystem::create("", kModePlainFile);
    }
    // Undoes SetUp in reverse, with the class registry going after the store and the file system,
    // and the renderer and video last.
    void TearDown() override {
        FileSystem::releaseInstance();
        PropertyStore::releaseInstance();
        ClassRegistry::releaseInstance();
        RendererTest::TearDown();
    }

    ScratchFolder scratch;

private:
    // Declared after `scratch` because it is built from that folder's path: members are made in
    // order of declaration and destroyed in reverse.
    DataFolderHere dataFolder{scratch.path()};
};

TEST_F(RendererTexts, F9ReloadsTheTextsWithTheLanguageFileLast) {
    Renderer& renderer = start();
    // The files are written after the renderer has started, so the texts found later must come
    // from the key press. GREETING is in both files and BYE in the default one alone.
    writeWholeFile(
        scratch / "properties/default.xml",
        R"(<root><Text id="GREETING" value="hello"/><Text id="BYE" value="bye"/></root>)");
    writeWholeFile(scratch / "properties/text_nl-NL.xml",
                   R"(<root><Text id="GREETING" value="hallo"/></root>)");

    send(renderer, platform::WM_KEYDOWN, platform::VK_F1);
    EXPECT_EQ(PropertyStore::getText("BYE"), u"") << "only F9 reloads";

    send(renderer, platform::WM_KEYDOWN, platform::VK_F9);
    // The language file's value wins for the id that both files have, and BYE survives, so the
    // second file is laid over the first instead of replacing it.
    EXPECT_EQ(PropertyStore::getText("GREETING"), u"hallo");
    EXPECT_EQ(PropertyStore::getText("BYE"), u"bye");

    writeWholeFile(scratch / "properties/text_nl-NL.xml",
                   R"(<root><Text id="GREETING" value="goedendag"/></root>)");
    send(renderer, platform::WM_KEYDOWN, platform::VK_F9);
    // A further F9 reads the changed file from disk and overwrites a text already held, so no
    // restart is needed to see an edit.
    EXPECT_EQ(PropertyStore::getText("GREETING"), u"goedendag");
}

TEST_F(RendererTest, ALaterCopyOfTheGameBringsTheWindowBack) {
    ScratchFolder scratch;
    const std::string name = "RendererTestGame";
    // The first check finds the name free and takes it for this process, which then plays the part
    // of the copy already running.
    EXPECT_FALSE(checkAlreadyRunning(name));

    Renderer& renderer = start();
    SDL_Window* host = SDL_GetWindowFromID(renderer.getWindow().id());
    // A hidden window makes the request visible in SDL's flags. The first update serves as the
    // control: it must leave the window hidden.
    SDL_HideWindow(host);
    ASSERT_EQ(SDL_GetWindowFlags(host) & SDL_WINDOW_SHOWN, 0u);
    renderer.update(16);
    EXPECT_EQ(SDL_GetWindowFlags(host) & SDL_WINDOW_SHOWN, 0u) << "nobody asked yet";

    platform::SingleInstance secondCopy;
    // A separate object plays the second copy within the same process. Its check reports that the
    // name is taken and leaves a request, which the first copy acts on in its next update, not at
    // once.
    EXPECT_TRUE(secondCopy.checkAlreadyRunning(name));
    renderer.update(16);
    EXPECT_NE(SDL_GetWindowFlags(host) & SDL_WINDOW_SHOWN, 0u);
}

} // namespace
