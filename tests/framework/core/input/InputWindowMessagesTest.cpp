/*
 * Checks a list that passes window messages to its listeners in the order they were added, above
 * all when a listener changes the list or broadcasts again from inside a broadcast. Named
 * listeners log each message and may then run a hook, which is where those changes happen. The
 * clock is there to show that the list never sleeps to let a broadcast finish.
 */
#include "framework/core/input/ListenerList.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class NamedListener : public WindowMessageListener {
public:
    NamedListener(std::string name, std::vector<std::string>& log)
        : name_(std::move(name))
        , log_(log) {}

    std::function<void(unsigned)> onMessage;

    void onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        log_.push_back(name_ + ":" + std::to_string(message) + "," + std::to_string(wParam) + "," +
                       std::to_string(lParam));
        // Runs after the entry is written, so a broadcast started by the hook is logged behind the
        // message that caused it.
        if (onMessage) {
            onMessage(message);
        }
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class InputWindowMessages : public ::testing::Test {
protected:
    ManualClock clock; // a list that waited would show up as a sleep here
    std::vector<std::string> log;
    ListenerList list;
};

TEST_F(InputWindowMessages, BroadcastReachesEveryListenerInTheOrderAdded) {
    NamedListener a("a", log), b("b", log);
    list.add(&a);
    list.add(&b);
    // Neither the second add of the same listener nor the null adds an entry, hence the size of 2.
    list.add(&a);
    list.add(nullptr);
    EXPECT_EQ(list.size(), 2u);

    // The number lies above the largest signed 32-bit value and must come out as 2936076800, not
    // as a negative one.
    list.broadcast(0xAF00FA00u, 1, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2936076800,1,0", "b:2936076800,1,0"}));

    log.clear();
    list.remove(&a);
    list.broadcast(7, 0, -1);
    EXPECT_EQ(log, std::vector<std::string>{"b:7,0,-1"});
    EXPECT_FALSE(list.isBroadcasting());
}

TEST_F(InputWindowMessages, AListenerMayLeaveAndDieDuringABroadcastWithoutWaiting) {
    NamedListener first("first", log);
    auto leaving = std::make_unique<NamedListener>("leaving", log);
    NamedListener last("last", log);
    list.add(&first);
    list.add(leaving.get());
    list.add(&last);
    first.onMessage = [&](unsigned) {
        EXPECT_TRUE(list.isBroadcasting());
        // The listener is due next in the running broadcast. Once remove() has returned it is
        // destroyed, so the walk must not touch it again.
        list.remove(leaving.get());
        leaving.reset();
    };

    list.broadcast(5, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first:5,0,0", "last:5,0,0"}));
    EXPECT_TRUE(clock.sleeps().empty());
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(InputWindowMessages, AListenerAddedDuringABroadcastHearsFromTheNextMessageOn) {
    NamedListener scene("scene", log), titleBar("titleBar", log);
    list.add(&scene);
    // The hook adds on the second message too, which changes nothing because the listener is
    // already in the list.
    scene.onMessage = [&](unsigned) { list.add(&titleBar); };

    list.broadcast(1, 0, 0);
    EXPECT_EQ(log, std::vector<std::string>{"scene:1,0,0"});

    log.clear();
    list.broadcast(2, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:2,0,0", "titleBar:2,0,0"}));
    EXPECT_TRUE(clock.sleeps().empty());
}

TEST_F(InputWindowMessages, ABroadcastFromInsideABroadcastIsDeliveredWhole) {
    // Switching full screen from inside a listener announces the new mode at once.
    NamedListener a("a", log), b("b", log);
    list.add(&a);
    list.add(&b);
    a.onMessage = [&](unsigned message) {
        // Without this check the inner message would start another broadcast, and so on without
        // end.
        if (message == 1) {
            list.broadcast(2, 0, 0);
        }
    };

    list.broadcast(1, 0, 0);
    // The inner message reaches both listeners before the outer one goes on, so b hears 2 before
    // 1.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1,0,0", "a:2,0,0", "b:2,0,0", "b:1,0,0"}));
    EXPECT_FALSE(list.isBroadcasting());
}

} // namespace
