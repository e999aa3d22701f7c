/*
 * Runs a frame scheduler against a hand-driven clock and checks how long it sleeps, what elapsed
 * time its handlers get, and when they start, update, stop and leave. The fixture creates the
 * scheduler and a shared log; recording handlers write their calls into that log, and the tests
 * compare it with the expected sequence. Pacing tests move the clock and call tick(), while tests
 * of the handler list mostly call update() with a fixed 16 ms. The scheduler is a single instance
 * that has to be released after each test.
 */
#include "framework/core/frames/HandlerScheduler.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes every call it gets into a shared log, and can run a hook inside its update.
class RecordingHandler : public SceneHandler {
public:
    RecordingHandler(std::string name, Log& log)
        : name_(std::move(name))
        , log_(log) {}

    void start() override { log_.push_back(name_ + ".start"); }
    void update(int elapsedMs) override {
        log_.push_back(name_ + ".update(" + std::to_string(elapsedMs) + ")");
        // The entry is written before the hook runs, so whatever the hook causes to be logged
        // comes after it.
        if (onUpdate) {
            onUpdate();
        }
    }
    void stop() override { log_.push_back(name_ + ".stop"); }

    std::function<void()> onUpdate;

private:
    std::string name_;
    Log& log_;
};

class FrameSchedulerTest : public testing::Test {
protected:
    void SetUp() override {
        scheduler = FrameScheduler::create();
        // 60 frames a second gives a period of 16 ms, on which the sleeps expected below rest.
        scheduler->setFramesPerSecond(60);
    }
    // Releasing stops the handlers still registered, and they write that into the log, so it has
    // to happen here, before the fixture's members are destroyed. It must also cope with a test
    // that has released the instance already.
    void TearDown() override { HandlerScheduler::releaseInstance(); }

    // The scheduler's list holds the reference, so the returned pointer is good only while the
    // handler stays registered or a Holder keeps it.
    RecordingHandler* add(const std::string& name) {
        auto* handler = new RecordingHandler(name, log);
        scheduler->addHandler(handler);
        return handler;
    }

    // The scheduler is never handed this clock, yet its sleeps are recorded here: constructing the
    // clock is what puts it in place, so it must exist before SetUp.
    ManualClock clock{5000};
    FrameScheduler* scheduler = nullptr;
    Log log;
};

struct PacingCase {
    std::uint32_t startDelay;
    std::uint32_t expectedSleep; // 0: no sleep
    std::string expectedUpdate;
};

class FramePacing : public FrameSchedulerTest, public testing::WithParamInterface<PacingCase> {};

TEST_P(FramePacing, SleepsOutTheRestOfThePeriodOnly) {
    add("h");
    clock.advance(GetParam().startDelay);
    scheduler->tick();
    // An expected 0 becomes an empty list, so even a recorded sleep of 0 ms would fail the case.
    const std::vector<std::uint32_t> expectedSleeps =
        GetParam().expectedSleep ? std::vector<std::uint32_t>{GetParam().expectedSleep}
                                 : std::vector<std::uint32_t>{};
    EXPECT_EQ(clock.sleeps(), expectedSleeps);
    EXPECT_EQ(log.back(), GetParam().expectedUpdate);
}

// With a 16 ms period, a start after 5 ms sleeps 11. The limit lies between 15, which still sleeps
// 1, and 16, which sleeps not at all. A late frame passes on its real 40 ms instead of being cut
// to one period.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacing,
    testing::Values(PacingCase{5, 11, "h.update(16)"}, PacingCase{0, 16, "h.update(16)"},
                    PacingCase{15, 1, "h.update(16)"}, PacingCase{16, 0, "h.update(16)"},
                    PacingCase{40, 0, "h.update(40)"}),
    [](const auto& info) {
        return caseName("starts " + std::to_string(info.param.startDelay) + " ms after the last");
    });

TEST_F(FrameSchedulerTest, ElapsedTimeRunsFromFrameStartToFrameStart) {
    add("h");
    clock.advance(20);
    scheduler->tick(); // starts at +20, no sleep
    clock.advance(30); // the handlers' own time counts towards the next frame
    scheduler->tick();
    EXPECT_EQ(log.back(), "h.update(30)");
    EXPECT_EQ(scheduler->frameCounter(), 2);
}

TEST_F(FrameSchedulerTest, TimeSpentDrawingCountsTowardsTheNextFrame) {
    // Every frame draws for 10 ms: the next frame sleeps only the 6 ms left of its period, so
    // frames still start 16 ms apart (62.5 a second), and not 26 ms apart.
    RecordingHandler* drawing = add("h");
    drawing->onUpdate = [&] { clock.advance(10); };
    std::vector<std::uint32_t> frameStarts;
    for (int frame = 0; frame < 5; ++frame) {
        scheduler->tick();
        // The clock has already moved by the 10 ms of drawing when tick() returns; taking them off
        // gives the start. The first frame starts at 5016 and ends at 5026, and 6 ms of sleep
        // bring the next one to 5032.
        frameStarts.push_back(clock.milliseconds() - 10);
    }
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{16, 6, 6, 6, 6}));
    for (std::size_t i = 1; i < frameStarts.size(); ++i) {
        EXPECT_EQ(frameStarts[i] - frameStarts[i - 1], 16u) << "frame " << i;
    }
    EXPECT_EQ(log.back(), "h.update(16)");
}

TEST_F(FrameSchedulerTest, TheMillisecondWrapIsHarmless) {
    clock.set(0xFFFFFFF0u);
    // The rate is set again so that counting restarts at the new time. From 0xFFFFFFF0 the clock
    // wraps to 0x20, and the unsigned difference is still 0x30, or 48 ms.
    scheduler->setFramesPerSecond(60);
    add("h");
    clock.advance(0x30); // past the wrap
    scheduler->tick();
    EXPECT_TRUE(clock.sleeps().empty());
    EXPECT_EQ(log.back(), "h.update(48)");
}

TEST_F(FrameSchedulerTest, FramePeriodIsAWholeNumberOfMilliseconds) {
    // Fractions are dropped: 1000 / 7 is 142.86 and gives 142. A rate of 0 gives period 0 instead
    // of a division, and stands last so that it is still set for the tick below.
    const std::vector<std::pair<int, std::uint32_t>> table{{60, 16}, {7, 142}, {50, 20}, {0, 0}};
    for (const auto& [fps, period] : table) {
        scheduler->setFramesPerSecond(fps);
        EXPECT_EQ(scheduler->framePeriod(), period) << fps;
    }
    add("h");
    scheduler->tick(); // period 0: no sleep at all
    EXPECT_TRUE(clock.sleeps().empty());
}

TEST_F(FrameSchedulerTest, MeasuresTheFrameRateWhenAnIntervalIsSet) {
    scheduler->setMeasuringInterval(1000);
    for (int i = 0; i < 60; ++i) {
        // 20 ms is longer than the period, so no sleep adds to it. The 60 frames cover 1200 ms,
        // enough to complete one interval of 1000 ms at 50 frames a second.
        clock.advance(20);
        scheduler->tick();
    }
    EXPECT_EQ(scheduler->measuredFrameRate(), 50);
}

TEST_F(FrameSchedulerTest, ADisabledHandlerStartsOnlyOnceEnabled) {
    RecordingHandler* handler = add("h");
    handler->setEnabled(false);
    clock.advance(16);
    scheduler->tick();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(handler->isRegistered());

    handler->setEnabled(true);
    clock.advance(16);
    scheduler->tick();
    // The update gets 16 and not 32 ms: the frame that passed while the handler was disabled is
    // not made up for.
    EXPECT_EQ(log, (Log{"h.start", "h.update(16)"}));
}

TEST_F(FrameSchedulerTest, AHandlerAddedByTheFirstRunsInTheSameFrame) {
    RecordingHandler* first = add("a");
    add("b");
    add("c");
    first->onUpdate = [&] {
        add("new");
        // The hook clears itself, or each later update would add another handler.
        first->onUpdate = nullptr;
    };
    scheduler->update(16);
    EXPECT_EQ(log, (Log{"a.start", "a.update(16)", "b.start", "b.update(16)", "c.start",
                        "c.update(16)", "new.start", "new.update(16)"}));
}

// Unlike in the test before, nothing followed the running handler when its update began, so the
// newcomer waits a frame.
TEST_F(FrameSchedulerTest, AHandlerAddedByTheLastRunsFromTheNextFrame) {
    add("a");
    add("b");
    RecordingHandler* last = add("c");
    last->onUpdate = [&] {
        add("new");
        last->onUpdate = nullptr;
    };
    scheduler->update(16);
    EXPECT_EQ(log.back(), "c.update(16)");
    log.clear();
    scheduler->update(16);
    EXPECT_EQ(log,
              (Log{"a.update(16)", "b.update(16)", "c.update(16)", "new.start", "new.update(16)"}));
}

TEST_F(FrameSchedulerTest, AFinishedHandlerStopsLeavesAndHandsOverToItsFollowUp) {
    RecordingHandler* first = add("a");
    add("b");
    // Never added by the test: the scheduler registers it when the first handler retires, at the
    // end of the list and early enough to run in that same frame.
    auto* next = new RecordingHandler("next", log);
    first->setFollowUp(next);
    scheduler->update(16);
    log.clear();

    first->setFinished(true);
    // Keeps the handler alive once the list has dropped it, so that the checks below can still
    // read it.
    Holder<RecordingHandler> watch(first);
    scheduler->update(16);
    EXPECT_EQ(log, (Log{"a.stop", "b.update(16)", "next.start", "next.update(16)"}));
    EXPECT_FALSE(first->isRegistered());
    EXPECT_EQ(first->followUp(), nullptr);
    EXPECT_EQ(scheduler->handlerCount(), 2u);
    EXPECT_EQ(first->refCount(), 1); // only the watcher is left
}

TEST_F(FrameSchedulerTest, AHandlerRegisteredTwiceRunsTwiceAndLeavesOnce) {
    RecordingHandler* twice = add("t");
    scheduler->addHandler(twice);
    add("b");
    scheduler->update(16);
    EXPECT_EQ(log, (Log{"t.start", "t.update(16)", "t.update(16)", "b.start", "b.update(16)"}));
    log.clear();

    // One retirement clears both entries and calls stop once, just as two entries led to a single
    // start.
    twice->setFinished(true);
    scheduler->update(16);
    EXPECT_EQ(log, (Log{"t.stop", "b.update(16)"}));
    EXPECT_EQ(scheduler->handlerCount(), 1u);
}

TEST_F(FrameSchedulerTest, AHandlerReleasedByItsOwnUpdateSurvivesItsStep) {
    RecordingHandler* handler = add("h");
    handler->setFinished(false);
    handler->onUpdate = [&] { handler->setFinished(true); };
    scheduler->update(16);
    scheduler->update(16); // retires it: the list drops its only reference
    EXPECT_EQ(scheduler->handlerCount(), 0u);
    // The handler may be gone by now, so the checks read the count and the log and not the
    // pointer.
    EXPECT_EQ(log.back(), "h.stop");
}

TEST_F(FrameSchedulerTest, ReleasingTheSchedulerStopsEveryHandlerInOrder) {
    RecordingHandler* first = add("a");
    add("b");
    Holder<RecordingHandler> watch(first);
    HandlerScheduler::releaseInstance();
    // Neither handler has had an update, so neither was started, yet both are stopped.
    EXPECT_EQ(log, (Log{"a.stop", "b.stop"}));
    EXPECT_FALSE(first->isRegistered());
    EXPECT_EQ(HandlerScheduler::get(), nullptr);
}

TEST(HandlerSchedulerKinds, TheSchedulerChainEndsAtItself) {
    ManualClock clock;
    FrameScheduler* scheduler = FrameScheduler::create();
    EXPECT_TRUE(isKindOf<HandlerScheduler>(scheduler));
    EXPECT_FALSE(isKindOf<Object>(scheduler));
    // There is no fixture here to release the instance, and it would otherwise stay behind for the
    // next test.
    HandlerScheduler::releaseInstance();
}

} // namespace
