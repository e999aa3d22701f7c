/*
 * Tests how a window brings its back buffer to the screen at two colour depths, windowed and in
 * full screen, and which depth is chosen for a desktop. The drawing tests open the window through
 * the fixture, write into the back buffer, call `present` and read the picture back with `screen`,
 * so a checked pixel has passed through the whole path. Video must be started before a window is
 * opened, and the window closed before video is stopped. Two tables cover the choice of depth and
 * the starts that must fail.
 */
#include "platform/Desktop.h"
#include "platform/Window.h"
#include "tests/support/CaseNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace platform;

struct DepthCase {
    const char* what;
    // Depths are in bytes per pixel, and a `preferred` of 0 means that no depth was asked for.
    int desktop;
    int preferred;
    bool fullScreen;
    DisplayDepth expected;
};

class DisplayDepthChoice : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DisplayDepthChoice, FollowsTheDesktopAndTheRequest) {
    const DepthCase& c = GetParam();
    EXPECT_EQ(chooseDisplayDepth(c.desktop, c.preferred, c.fullScreen), c.expected) << c.what;
}

// A result reads: bytes per pixel, full screen, and the request as it is kept. A window on a
// 4-byte desktop with 2 asked for stays at 4 but keeps the 2; a desktop of 3 gives 2 in full
// screen, whether 0 or 4 was asked for; and a request of 3 turns into 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayDepthChoice,
    ::testing::Values(
        DepthCase{"32-bit desktop, window", 4, 0, false, {4, false, 0}},
        DepthCase{"32-bit desktop, full screen", 4, 0, true, {4, true, 0}},
        DepthCase{"16 bits asked for in full screen", 4, 2, true, {2, true, 2}},
        DepthCase{"a window keeps the desktop's depth", 4, 2, false, {4, false, 2}},
        DepthCase{"16-bit desktop, window", 2, 0, false, {2, false, 0}},
        DepthCase{"32 bits asked for on a 16-bit desktop", 2, 4, true, {4, true, 4}},
        DepthCase{"a packed 24-bit desktop forces 16-bit full screen", 3, 0, false, {2, true, 2}},
        DepthCase{"and overrides the depth asked for", 3, 4, true, {2, true, 2}},
        DepthCase{"an 8-bit desktop shows 32 bits", 1, 0, false, {4, false, 0}},
        DepthCase{"a request for 3 bytes counts as none", 4, 3, true, {4, true, 0}}),
    NamedBy<&DepthCase::what>());

// Compares blue, green and red in turn with a tolerance of 3 and ignores the top byte. That is
// narrow enough to notice a poor widening: a full 5-bit channel of 31 merely shifted up gives 248,
// 7 short of 255, and is refused.
bool nearColour(std::uint32_t shown, std::uint32_t expected) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((shown >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (a - b > 3 || b - a > 3) {
            return false;
        }
    }
    return true;
}

// Windows on SDL's headless video driver, which draws with the software renderer into memory
// that can be read back.
class Display : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override {
        // The window's renderer depends on the video subsystem, so it is released before that is
        // stopped.
        window.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(int bytesPerPixel, bool fullScreen = false) {
        // Width and height keep the defaults of `WindowSetup`, which the tests below find to be
        // 800 and 600.
        WindowSetup setup;
        setup.title = "Jigsaw";
        setup.bytesPerPixel = bytesPerPixel;
        setup.fullScreen = fullScreen;
        return window.open(setup);
    }

    // Fills the 32-bit back buffer: each row y of colour 0xFF000000 | (y << 8) | x % 256.
    void paintPattern() {
        BackBuffer& buffer = window.backBuffer();
        for (int y = 0; y < buffer.height(); ++y) {
            // Rows are found through the pitch, which is in bytes, and then read as 32-bit pixels,
            // so the window must have been opened with 4 bytes per pixel.
            auto* row = reinterpret_cast<std::uint32_t*>(buffer.pixels() + y * buffer.pitch());
            for (int x = 0; x < buffer.width(); ++x) {
                row[x] = 0xFF000000u | (static_cast<std::uint32_t>(y % 256) << 8) |
                         static_cast<std::uint32_t>(x % 256);
            }
        }
    }

    // What the screen shows, as 0xRRGGBB.
    std::vector<std::uint32_t> screen() {
        SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window.id()));
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        // Sized by the renderer's output and not by the back buffer: in full screen that is the
        // desktop, so an index such as 10 * 800 + 20 holds only while the output is 800 wide.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                                       width * 4),
                  0)
            << SDL_GetError();
        // The format has no alpha and its top byte carries no colour, so it is removed before
        // comparisons.
        for (std::uint32_t& pixel : pixels) {
            pixel &= 0xFFFFFFu;
        }
        return pixels;
    }

    Window window;
};

TEST_F(Display, TheDesktopDepthIsAnsweredInBytes) {
    DesktopMode mode;
    ASSERT_TRUE(desktopMode(mode));
    SDL_DisplayMode host;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &host), 0);
    EXPECT_EQ(mode.width, host.w);
    EXPECT_EQ(mode.height, host.h);
    // The headless desktop is 8 bits per channel without alpha: 24 bits of colour in 4 bytes,
    // which must not count as a packed 24-bit desktop.
    EXPECT_EQ(SDL_BITSPERPIXEL(host.format), 24u);
    EXPECT_EQ(mode.bytesPerPixel, 4);
    EXPECT_FALSE(chooseDisplayDepth(mode.bytesPerPixel, 0, false).fullScreen);
}

TEST_F(Display, TheWindowShowsTheBackBuffer) {
    ASSERT_TRUE(open(4));
    EXPECT_EQ(window.width(), 800);
    EXPECT_EQ(window.height(), 600);
    EXPECT_EQ(window.backBuffer().pitch(), 3200);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window.id()), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(window.id())), &info), 0);
    EXPECT_EQ(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u) << "the frame scheduler paces frames";

    paintPattern();
    ASSERT_TRUE(window.present());
    const std::vector<std::uint32_t> shown = screen();
    ASSERT_EQ(shown.size(), 800u * 600u);
    EXPECT_EQ(shown[0], 0x000000u);
    // Row 10 gives green 0x0A and column 20 gives blue 0x14. Later tests look at this pixel too,
    // as it can be confused neither with black nor with a plain red fill.
    EXPECT_EQ(shown[10 * 800 + 20], 0x000A14u);
    // 599 % 256 is 87 and 799 % 256 is 31, so 0x571F is expected in the last pixel.
    EXPECT_EQ(shown[599 * 800 + 799], (599u % 256) << 8 | (799u % 256));
}

TEST_F(Display, SixteenBitScreensUploadRgb565) {
    ASSERT_TRUE(open(2));
    BackBuffer& buffer = window.backBuffer();
    EXPECT_EQ(buffer.pitch(), 1600);
    auto* pixels = reinterpret_cast<std::uint16_t*>(buffer.pixels());
    pixels[0] = 0xF800; // red
    pixels[1] = 0x07E0; // green
    pixels[2] = 0x001F; // blue
    pixels[3] = 0xFFFF;
    ASSERT_TRUE(window.present());
    // The host widens 5 and 6 bits to 8 in its own way; a channel may miss full by a little.
    const std::vector<std::uint32_t> shown = screen();
    EXPECT_TRUE(nearColour(shown[0], 0xFF0000u)) << std::hex << shown[0];
    EXPECT_TRUE(nearColour(shown[1], 0x00FF00u)) << std::hex << shown[1];
    EXPECT_TRUE(nearColour(shown[2], 0x0000FFu)) << std::hex << shown[2];
    EXPECT_TRUE(nearColour(shown[3], 0xFFFFFFu)) << std::hex << shown[3];
    EXPECT_EQ(shown[4], 0x000000u);
}

// Full screen stretches a 16-bit screen over the whole desktop: each quarter of the screen in
// its own colour shows in the same quarter of the desktop.
TEST_F(Display, SixteenBitFullScreenShowsTheScreenStretched) {
    ASSERT_TRUE(open(2, true));
    BackBuffer& buffer = window.backBuffer();
    for (int y = 0; y < buffer.height(); ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(buffer.pixels() + y * buffer.pitch());
        for (int x = 0; x < buffer.width(); ++x) {
            const bool right = x >= buffer.width() / 2;
            const bool bottom = y >= buffer.height() / 2;
            row[x] = bottom ? (right ? 0xFFFF : 0x001F) : (right ? 0x07E0 : 0xF800);
        }
    }
    ASSERT_TRUE(window.present());
    DesktopMode desktop;
    ASSERT_TRUE(desktopMode(desktop));
    const std::vector<std::uint32_t> shown = screen();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(desktop.width) * desktop.height);
    auto at = [&](double x, double y) {
        // Row and column are cut to whole numbers before they are combined; a fraction of a row
        // left in the product would shift the column.
        return shown[static_cast<std::size_t>(y * desktop.height) * desktop.width +
                     static_cast<std::size_t>(x * desktop.width)];
    };
    EXPECT_TRUE(nearColour(at(0.25, 0.25), 0xFF0000u)) << std::hex << at(0.25, 0.25);
    EXPECT_TRUE(nearColour(at(0.75, 0.25), 0x00FF00u)) << std::hex << at(0.75, 0.25);
    EXPECT_TRUE(nearColour(at(0.25, 0.75), 0x0000FFu)) << std::hex << at(0.25, 0.75);
    EXPECT_TRUE(nearColour(at(0.75, 0.75), 0xFFFFFFu)) << std::hex << at(0.75, 0.75);
    // These two points lie a hundredth either side of the middle and close to the top edge, so a
    // picture shown with black bars above and below would fail here.
    EXPECT_TRUE(nearColour(at(0.49, 0.01), 0xFF0000u)) << "the quarters meet in the middle";
    EXPECT_TRUE(nearColour(at(0.51, 0.01), 0x00FF00u)) << "the quarters meet in the middle";
}

TEST_F(Display, FullScreenIsSwitchedOnTheSameWindowAndBack) {
    ASSERT_TRUE(open(4));
    const std::uint32_t id = window.id();
    SDL_Window* host = SDL_GetWindowFromID(id);
    paintPattern();

    ASSERT_TRUE(window.setFullScreen(true));
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(window.id(), id);
    EXPECT_NE(SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_TRUE(window.present());

    ASSERT_TRUE(window.setFullScreen(false));
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(window.id(), id);
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this one bit covers
    // both kinds of full screen.
    EXPECT_EQ(SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN, 0u);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(host, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    ASSERT_TRUE(window.present());
    EXPECT_EQ(screen()[10 * 800 + 20], 0x000A14u) << "the back buffer survives the switches";

    EXPECT_TRUE(window.setFullScreen(false)) << "asking for the mode in use changes nothing";
    EXPECT_EQ(window.deviceRebuilds(), 0);
}

// The window manager offers to maximise only a window that can be resized; the game keeps the
// size its own all the same.
TEST_F(Display, TheWindowCanBeMaximisedButKeepsTheScreensSize) {
    ASSERT_TRUE(open(4));
    SDL_Window* host = SDL_GetWindowFromID(window.id());
    EXPECT_NE(SDL_GetWindowFlags(host) & SDL_WINDOW_RESIZABLE, 0u);
    int width = 0;
    int height = 0;
    SDL_GetWindowMinimumSize(host, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    // Resizing through SDL stands for the window manager, which does not ask `Window` first; the
    // next `present` puts the size back.
    SDL_SetWindowSize(host, 1000, 700);
    ASSERT_TRUE(window.present());
    SDL_GetWindowSize(host, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

// A screen where nothing moves must cost next to nothing: the picture shown last is not
// uploaded again. Whatever else is drawn on the window stays until the game's picture changes
// or the window needs it again.
TEST_F(Display, TheSamePictureIsShownOnceUntilTheWindowNeedsItAgain) {
    ASSERT_TRUE(open(4));
    paintPattern();
    ASSERT_TRUE(window.present());
    SDL_Renderer* host = SDL_GetRenderer(SDL_GetWindowFromID(window.id()));
    // Draws past `Window`, straight on its renderer. A red pixel that remains after `present`
    // shows that nothing was uploaded, and one that is gone shows that the picture went up again.
    auto scribble = [&] {
        SDL_SetRenderDrawColor(host, 255, 0, 0, 255);
        SDL_RenderClear(host);
    };

    scribble();
    ASSERT_TRUE(window.present());
    EXPECT_EQ(screen()[10 * 800 + 20], 0xFF0000u) << "the same picture is not shown again";

    window.invalidate();
    ASSERT_TRUE(window.present());
    EXPECT_EQ(screen()[10 * 800 + 20], 0x000A14u) << "an exposed window shows it again";

    scribble();
    // One byte is enough to count as a change. It is the lowest byte of the first pixel, on a
    // little-endian machine its blue, hence the 0x00007F expected below.
    window.backBuffer().pixels()[0] = 0x7F;
    ASSERT_TRUE(window.present());
    EXPECT_EQ(screen()[10 * 800 + 20], 0x000A14u) << "a changed picture is shown";
    EXPECT_EQ(screen()[0], 0x00007Fu);
}

// Full screen follows the desktop, whose size may change under the game (another resolution, a
// window manager that takes the window out of full screen on its own). The surface of the new
// size starts empty, so the same picture goes up again.
TEST_F(Display, AFullScreenWindowGivenAnotherSizeShowsThePictureAgain) {
    ASSERT_TRUE(open(4, true));
    paintPattern();
    ASSERT_TRUE(window.present());
    SDL_Window* host = SDL_GetWindowFromID(window.id());
    // Done through SDL and not through `setFullScreen`, so the window has to discover the new size
    // by itself in `present`.
    ASSERT_EQ(SDL_SetWindowFullscreen(host, 0), 0) << SDL_GetError();
    SDL_SetWindowSize(host, 800, 600);

    ASSERT_TRUE(window.present());
    EXPECT_EQ(screen()[10 * 800 + 20], 0x000A14u);
}

TEST_F(Display, AFullScreenStartScalesThePointerToTheScreen) {
    DesktopMode desktop;
    ASSERT_TRUE(desktopMode(desktop));
    ASSERT_NE(desktop.width, 800) << "the test needs a desktop larger than the screen";
    ASSERT_TRUE(open(4, true));
    EXPECT_TRUE(window.isFullScreen());
    SDL_Window* host = SDL_GetWindowFromID(window.id());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(host, &width, &height);
    EXPECT_EQ(width, desktop.width);
    EXPECT_EQ(height, desktop.height);

    const ScreenMapping mapping = window.pointerMapping();
    // The far corner must map to the last pixel and not past it. With a desktop of 1024 by 768,
    // for example, 1023 * 800 / 1024 is 799.2 and gives 799, while the middle, 512, gives 400.
    EXPECT_EQ(mapping.toLogical(width - 1, height - 1), (Point{799, 599}));
    SDL_WarpMouseInWindow(host, width / 2, height / 2);
    int x = -1;
    int y = -1;
    ASSERT_TRUE(window.cursorPosition(x, y));
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    EXPECT_TRUE(window.present());
}

TEST_F(Display, ALostDeviceIsRebuiltAndDrawingGoesOn) {
    ASSERT_TRUE(open(4));
    paintPattern();
    ASSERT_TRUE(window.present());

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    // The test handles no events itself, so the pushed event alone must be enough for the window
    // to know of the loss.
    EXPECT_TRUE(window.isDeviceLost());

    ASSERT_TRUE(window.present());
    EXPECT_EQ(window.deviceRebuilds(), 1);
    EXPECT_FALSE(window.isDeviceLost());
    EXPECT_EQ(screen()[10 * 800 + 20], 0x000A14u) << "the back buffer is kept";

    auto* pixels = reinterpret_cast<std::uint32_t*>(window.backBuffer().pixels());
    pixels[0] = 0xFF123456u;
    ASSERT_TRUE(window.present());
    EXPECT_EQ(screen()[0], 0x123456u);
    // The count stays at 1: one loss costs one rebuild, and later frames go the usual way.
    EXPECT_EQ(window.deviceRebuilds(), 1);
}

TEST_F(Display, TheIconIsTakenFromPixels) {
    ASSERT_TRUE(open(4));
    const std::vector<std::uint32_t> icon(32 * 32, 0xFFFF8000u);
    EXPECT_TRUE(window.setIcon(icon.data(), 32, 32));
    EXPECT_FALSE(window.setIcon(nullptr, 32, 32));
    EXPECT_FALSE(window.setIcon(icon.data(), 0, 32));
}

struct FailingStart {
    const char* what;
    int bytesPerPixel;
    int width;
    // False leaves SDL's video subsystem unstarted. That holds only while other tests pair each
    // start with a stop, as SDL counts them.
    bool videoRunning;
};

class DisplayFailingStart : public ::testing::TestWithParam<FailingStart> {};

TEST_P(DisplayFailingStart, LeavesNothingOpen) {
    const FailingStart& c = GetParam();
    if (c.videoRunning) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    {
        // The window lives in a block of its own so that it is destroyed before video is stopped
        // below.
        Window window;
        WindowSetup setup;
        setup.bytesPerPixel = c.bytesPerPixel;
        setup.width = c.width;
        EXPECT_FALSE(window.open(setup)) << c.what;
        EXPECT_FALSE(window.isOpen());
        EXPECT_EQ(window.handle(), nullptr);
        // A window that failed to open still answers calls: showing a picture and switching to
        // full screen are refused with false.
        EXPECT_FALSE(window.present());
        EXPECT_FALSE(window.setFullScreen(true));
        EXPECT_FALSE(window.isFullScreen());
    }
    if (c.videoRunning) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Each case spoils a single value and leaves the others as a good start has them, 4 bytes, 800
// wide and video running, so a failure points to that value.
INSTANTIATE_TEST_SUITE_P(Table, DisplayFailingStart,
                         ::testing::Values(FailingStart{"a packed 24-bit buffer", 3, 800, true},
                                           FailingStart{"an 8-bit buffer", 1, 800, true},
                                           FailingStart{"no width", 4, 0, true},
                                           FailingStart{"video not started", 4, 800, false}),
                         NamedBy<&FailingStart::what>());

} // namespace
