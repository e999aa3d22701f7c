/*
 * Runs the whole game through runGame() and checks its exit code and that its singletons are gone
 * afterwards, once for a normal close and once for a display that cannot start.
 */
#include "game/shell/Game.h"

#include "framework/core/frames/HandlerScheduler.h"
#include "framework/graphics/display/Renderer.h"
#include "platform/input/MessageQueue.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Puts SDL's video driver variable back as it was.
class VideoDriverOverride {
public:
    explicit VideoDriverOverride(const char* driver) {
        if (const char* previous = std::getenv("SDL_VIDEODRIVER")) {
            previous_ = previous;
            // The flag tells a variable that was set but empty from one that was not set, which
            // has to be unset again.
            hadPrevious_ = true;
        }
        ::setenv("SDL_VIDEODRIVER", driver, 1);
    }
    ~VideoDriverOverride() {
        if (hadPrevious_) {
            ::setenv("SDL_VIDEODRIVER", previous_.c_str(), 1);
        } else {
            ::unsetenv("SDL_VIDEODRIVER");
        }
    }

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

TEST(Game, ClosingTheWindowEndsTheGameAndReleasesTheDisplay) {
    ScratchFolder scratch;
    // Posted before the run, the close message is already waiting when the loop starts; without it
    // runGame() would not return.
    platform::mainQueue().post({nullptr, platform::WM_CLOSE, 0, 0});
    EXPECT_EQ(runGame(), 0);
    EXPECT_EQ(Renderer::get(), nullptr);
    EXPECT_EQ(FrameScheduler::get(), nullptr);
    EXPECT_EQ(InputDisplay::current(), nullptr);
    platform::Message left;
    EXPECT_FALSE(platform::mainQueue().peek(left)) << "the quit message was taken by the loop";
}

TEST(Game, AFailedDisplayStartStopsStartUp) {
    ScratchFolder scratch;
    VideoDriverOverride noSuchDriver("no-such-driver");
    EXPECT_EQ(runGame(), 1);
    EXPECT_EQ(Renderer::get(), nullptr);
    EXPECT_EQ(FrameScheduler::get(), nullptr);
}

} // namespace
