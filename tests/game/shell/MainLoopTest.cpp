/*
 * Checks the order in which runMainLoop() handles messages and frames, and when it stops. A
 * scripted pump and a frame handler write to one shared log, so comparing the log shows how the
 * two interleave. The tests steer the loop through the pump's queue, the callbacks and the running
 * flag.
 */
#include "game/shell/MainLoop.h"

#include "framework/core/frames/HandlerScheduler.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class ScriptedPump : public MessagePump {
public:
    explicit ScriptedPump(Log& log)
        : log_(log) {}

    bool peekMessage(platform::Message& out) override {
        if (pending.empty()) {
            return false;
        }
        out = pending.front();
        pending.pop_front();
        return true;
    }
    void dispatchMessage(const platform::Message& message) override {
        log_.push_back("message " + std::to_string(message.message));
        if (onDispatch) {
            onDispatch(message);
        }
    }

    std::deque<platform::Message> pending;
    std::function<void(const platform::Message&)> onDispatch;

private:
    Log& log_;
};

class FrameCounter : public SceneHandler {
public:
    explicit FrameCounter(Log& log)
        : log_(log) {}
    void update(int) override {
        log_.push_back("frame");
        if (onFrame) {
            onFrame();
        }
    }
    std::function<void()> onFrame;

private:
    Log& log_;
};

class MainLoopTest : public testing::Test {
protected:
    void SetUp() override {
        FrameScheduler::create()->setFramesPerSecond(60);
        frames = new FrameCounter(log);
        FrameScheduler::get()->addHandler(frames);
    }
    void TearDown() override { HandlerScheduler::releaseInstance(); }

    ManualClock clock;
    Log log;
    // The pump keeps a reference to the log, so the log is declared before it.
    ScriptedPump pump{log};
    FrameCounter* frames = nullptr;
    bool running = true;
};

TEST_F(MainLoopTest, PendingMessagesAreHandledBeforeAnyFrame) {
    // The log prints message numbers in decimal: 0x200 appears as 512 and 0x201 as 513.
    pump.pending = {{nullptr, 0x200, 0, 0}, {nullptr, 0x201, 0, 0}};
    int framesLeft = 2;
    // Counting down from 2, the first frame leaves 1 and keeps running, the second leaves 0 and
    // stops the loop.
    frames->onFrame = [&] { running = --framesLeft > 0; };
    runMainLoop(pump, [&] { return running; });
    EXPECT_EQ(log, (Log{"message 512", "message 513", "frame", "frame"}));
}

TEST_F(MainLoopTest, AQuitMessageIsDispatchedOnceAndEndsTheLoopBeforeAFrame) {
    // The message behind the quit stays in the queue; if the loop read on, 512 would follow 18 in
    // the log.
    pump.pending = {{nullptr, platform::WM_QUIT, 0, 0}, {nullptr, 0x200, 0, 0}};
    runMainLoop(pump, [&] { return running; });
    EXPECT_EQ(log, (Log{"message 18"}));
}

TEST_F(MainLoopTest, ClearingTheRunningFlagInAFrameEndsTheLoopAfterIt) {
    frames->onFrame = [&] {
        running = false;
        pump.pending.push_back({nullptr, 0x200, 0, 0}); // never handled
    };
    runMainLoop(pump, [&] { return running; });
    EXPECT_EQ(log, (Log{"frame"}));
}

TEST_F(MainLoopTest, NotRunningAtTheStartSkipsTheLoop) {
    pump.pending = {{nullptr, 0x200, 0, 0}};
    running = false;
    runMainLoop(pump, [&] { return running; });
    EXPECT_TRUE(log.empty());
}

TEST_F(MainLoopTest, FramesArePacedToSixtyAFrame) {
    int framesLeft = 3;
    frames->onFrame = [&] { running = --framesLeft > 0; };
    runMainLoop(pump, [&] { return running; });
    // At 60 frames a second a frame lasts 16.67 ms, which shows here as sleeps of 16 whole
    // milliseconds, one for each of the three frames.
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{16, 16, 16}));
}

} // namespace
