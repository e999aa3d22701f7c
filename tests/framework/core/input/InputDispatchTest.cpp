/*
 * Sends window messages to a scene's input handler and checks which listeners hear of them, in
 * what order and with what arguments. onWindowMessage() only queues; update() then drains the
 * queue and offers each message to the groups from front to back, and to the listeners inside each
 * group. A listener that answers true ends the delivery of a click, but not of a mouse move.
 * Recording listeners write to the fixture's log, and a fake display supplies screen size, focus
 * and cursor. Tables cover routing, message kinds, coordinates and screen edges, and single tests
 * cover groups and listeners that change during a delivery.
 */
#include "framework/core/input/InputDisplay.h"
#include "framework/core/input/InputListener.h"
#include "framework/core/input/InputListenerGroup.h"
#include "framework/core/input/SceneInputHandler.h"
#include "platform/input/Messages.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes "name:operation(arguments)" for every call it gets and answers `consumes`.
class RecordingListener : public InputListener {
public:
    RecordingListener(std::string name, Log& log, bool consumes = false)
        : name_(std::move(name))
        , log_(log)
        , consumes_(consumes) {}

    // Runs inside each recorded call, which lets a test change groups, listeners or the queue in
    // the middle of a delivery.
    std::function<void()> onCall;

    bool keyDown(int key) override { return record("keyDown(" + std::to_string(key) + ")"); }
    bool keyUp(int key) override { return record("keyUp(" + std::to_string(key) + ")"); }
    bool character(int code) override { return record("character(" + std::to_string(code) + ")"); }
    // The answer of record() is dropped because a move has none to give, so a consuming listener
    // cannot keep it from the others.
    void mouseMove(int x, int y, int keys) override { record("mouseMove" + point(x, y, keys)); }
    // A double click comes through the same operation as a single press; the suffix "dbl" is what
    // tells them apart in the log.
    bool leftDown(int x, int y, int keys, bool dbl) override {
        return record("leftDown" + point(x, y, keys) + (dbl ? "dbl" : ""));
    }
    bool leftUp(int x, int y, int keys) override { return record("leftUp" + point(x, y, keys)); }
    bool middleDown(int x, int y, int keys, bool dbl) override {
        return record("middleDown" + point(x, y, keys) + (dbl ? "dbl" : ""));
    }
    bool middleUp(int x, int y, int keys) override {
        return record("middleUp" + point(x, y, keys));
    }
    bool rightDown(int x, int y, int keys, bool dbl) override {
        return record("rightDown" + point(x, y, keys) + (dbl ? "dbl" : ""));
    }
    bool rightUp(int x, int y, int keys) override { return record("rightUp" + point(x, y, keys)); }

private:
    static std::string point(int x, int y, int keys) {
        return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(keys) + ")";
    }
    // Logs first, then runs the hook, then answers, so entries caused by the hook follow this one.
    // The hook may destroy a group, but this listener has to outlive it, since consumes_ is read
    // afterwards.
    bool record(const std::string& call) {
        log_.push_back(name_ + ":" + call);
        if (onCall) {
            onCall();
        }
        return consumes_;
    }

    std::string name_;
    Log& log_;
    bool consumes_;
};

class FakeDisplay : public InputDisplay {
public:
    // Installs itself as the display the input code asks, and takes itself out again when
    // destroyed. There is one such place, so two of these must not live at the same time.
    FakeDisplay() { InputDisplay::install(this); }
    ~FakeDisplay() override { InputDisplay::install(nullptr); }

    int width() const override { return 800; }
    int height() const override { return 600; }
    bool isActive() const override { return active; }
    // Without a cursor it returns false and leaves x and y untouched.
    bool cursorPosition(int& x, int& y) const override {
        if (!cursor) {
            return false;
        }
        x = cursor->first;
        y = cursor->second;
        return true;
    }

    bool active = true;
    // The default lies well inside the 800 x 600 screen, so an update with an empty queue makes up
    // no mouse move in tests that are not about it.
    std::optional<std::pair<int, int>> cursor = std::make_pair(400, 300);
};

// A scene's input handler with its groups, whose listeners log what reaches them.
class InputDispatch : public ::testing::Test {
protected:
    RecordingListener& listener(const std::string& name, bool consumes = false) {
        // Each listener has its own allocation, so references handed out earlier stay valid when
        // the vector grows. The same goes for the groups below.
        listeners_.push_back(std::make_unique<RecordingListener>(name, log, consumes));
        return *listeners_.back();
    }
    InputListenerGroup& group() {
        groups_.push_back(std::make_unique<InputListenerGroup>());
        return *groups_.back();
    }
    void send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        // Queues only; a test has to call handler.update() before it looks at the log.
        handler.onWindowMessage(message, wParam, lParam);
    }
    void click(int x, int y) {
        // MK_LBUTTON comes back as the third number of the log entry, which is why the expected
        // clicks end in 1.
        send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::packPoint(x, y));
    }

    FakeDisplay display;
    SceneInputHandler handler;
    Log log;

private:
    std::vector<std::unique_ptr<RecordingListener>> listeners_;
    std::vector<std::unique_ptr<InputListenerGroup>> groups_;
};

// Groups from front to back; each listener is written "name", "name!" (consumes) or "-name"
// (disabled).
struct GroupSpec {
    GroupSpec(bool active, bool modal, std::vector<std::string> listeners, std::string owner = "")
        : active(active)
        , modal(modal)
        , listeners(std::move(listeners))
        , owner(std::move(owner)) {}

    bool active;
    bool modal;
    std::vector<std::string> listeners;
    std::string owner; // same notation, empty for none
};

struct RoutingCase {
    const char* what;
    std::vector<GroupSpec> groups;
    // The same groups get a click and then a move. The two lists differ where a listener consumes,
    // because that stops the click alone.
    Log expectedClick;
    Log expectedMove;
};

class InputRouting : public InputDispatch, public ::testing::WithParamInterface<RoutingCase> {
protected:
    // Turns the notation into a listener: "a2!" becomes a consuming "a2", and "-owner" a disabled
    // "owner". Both marks are read before the name is cut, so they can be combined, and the log
    // shows the bare name.
    InputListener* make(const std::string& layout) {
        std::string name = layout;
        const bool disabled = !name.empty() && name.front() == '-';
        const bool consumes = !name.empty() && name.back() == '!';
        if (disabled) {
            name.erase(0, 1);
        }
        if (consumes) {
            name.pop_back();
        }
        RecordingListener& made = listener(name, consumes);
        made.setEnabled(!disabled);
        return &made;
    }

    void build(const std::vector<GroupSpec>& layouts) {
        // addGroup puts each group in front, so the back group is added first.
        for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
            InputListenerGroup& made = group();
            made.setActive(layout->active);
            made.setModal(layout->modal);
            for (const std::string& name : layout->listeners) {
                // false appends at the back, so listeners are asked in the order the table writes
                // them.
                made.addListener(make(name), false);
            }
            if (!layout->owner.empty()) {
                // The owner is created separately and does not join the group's listener list; it
                // is known to the group through setOwner alone.
                made.setOwner(make(layout->owner));
            }
            handler.addGroup(&made);
        }
    }
};

// Builds the groups once and sends two messages through them, with an update after each. The log
// is cleared in between so that each expected list covers one message.
TEST_P(InputRouting, ClicksStopAtTheFirstConsumerAndMovesReachEveryone) {
    const RoutingCase& c = GetParam();
    build(c.groups);

    click(10, 20);
    handler.update(16);
    EXPECT_EQ(log, c.expectedClick) << c.what;

    log.clear();
    send(platform::WM_MOUSEMOVE, 0, platform::packPoint(10, 20));
    handler.update(16);
    EXPECT_EQ(log, c.expectedMove) << c.what;
}

const char* const kClick = ":leftDown(10,20,1)";
const char* const kMove = ":mouseMove(10,20,0)";

// Puts the same call behind each name: {"a1", "a2"} with kClick gives "a1:leftDown(10,20,1)" and
// "a2:leftDown(10,20,1)". An empty list of names gives an empty log.
Log calls(const std::vector<std::string>& names, const char* call) {
    Log out;
    for (const std::string& name : names) {
        out.push_back(name + call);
    }
    return out;
}

// In the first row a1 lets the click pass and a2 takes it, so a3 and b1 hear nothing, while the
// move reaches all four. Being active decides who is asked inside a group, its listeners or its
// owner. Being modal decides whether the walk goes on behind it, for moves too, and holds even
// when the group is inactive.
INSTANTIATE_TEST_SUITE_P(
    Groups, InputRouting,
    ::testing::Values(
        RoutingCase{"a click consumed in the front group never reaches the one behind",
                    {{true, false, {"a1", "a2!", "a3"}}, {true, false, {"b1"}}},
                    calls({"a1", "a2"}, kClick),
                    calls({"a1", "a2", "a3", "b1"}, kMove)},
        RoutingCase{"a click nobody consumes reaches every enabled listener, front to back",
                    {{true, false, {"a1", "a2"}}, {true, false, {"b1", "b2"}}},
                    calls({"a1", "a2", "b1", "b2"}, kClick),
                    calls({"a1", "a2", "b1", "b2"}, kMove)},
        RoutingCase{"an inactive group offers input to its owner only",
                    {{false, false, {"a1", "a2"}, "owner"}, {true, false, {"b1"}}},
                    calls({"owner", "b1"}, kClick),
                    calls({"owner", "b1"}, kMove)},
        RoutingCase{"an inactive group without an owner is passed over",
                    {{false, false, {"a1"}}, {true, false, {"b1"}}},
                    calls({"b1"}, kClick),
                    calls({"b1"}, kMove)},
        RoutingCase{"a disabled owner gets nothing",
                    {{false, false, {"a1"}, "-owner"}, {true, false, {"b1"}}},
                    calls({"b1"}, kClick),
                    calls({"b1"}, kMove)},
        RoutingCase{"a consuming owner ends the delivery",
                    {{false, false, {"a1"}, "owner!"}, {true, false, {"b1"}}},
                    calls({"owner"}, kClick),
                    calls({"owner", "b1"}, kMove)},
        RoutingCase{"a modal group keeps everything from the groups behind it",
                    {{true, true, {"a1", "a2"}}, {true, false, {"b1"}}},
                    calls({"a1", "a2"}, kClick),
                    calls({"a1", "a2"}, kMove)},
        RoutingCase{"an inactive modal group still shields the groups behind it",
                    {{false, true, {"a1"}, "owner"}, {true, false, {"b1"}}},
                    calls({"owner"}, kClick),
                    calls({"owner"}, kMove)},
        RoutingCase{"a modal group behind others only ends the walk there",
                    {{true, false, {"a1"}}, {true, true, {"b1"}}, {true, false, {"c1"}}},
                    calls({"a1", "b1"}, kClick),
                    calls({"a1", "b1"}, kMove)},
        RoutingCase{"a disabled listener between two enabled ones is skipped",
                    {{true, false, {"a1", "-a2", "a3"}}},
                    calls({"a1", "a3"}, kClick),
                    calls({"a1", "a3"}, kMove)}),
    NamedBy<&RoutingCase::what>());

// Each queued message reaches the operation of its kind, with its arguments.
struct MessageCase {
    const char* what;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    // Empty when the message must not reach the listener.
    Log expected;
};

class InputMessages : public InputDispatch, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(InputMessages, ReachTheirOperation) {
    const MessageCase& c = GetParam();
    InputListenerGroup& only = group();
    only.addListener(&listener("l"), false);
    handler.addGroup(&only);

    send(c.message, c.wParam, c.lParam);
    // Checked before the update, since a handler that delivered at once would give the same log at
    // the end.
    EXPECT_TRUE(log.empty()) << "nothing is delivered before the frame";
    // The cursor is inside the screen, so for a message that is not queued the update leaves the
    // log empty instead of adding a made-up move.
    handler.update(16);
    EXPECT_EQ(log, c.expected);
}

using platform::packPoint;

// wParam arrives unchanged, as the key, the character code (0xE9 is 233) or the third mouse
// argument, and the packed point is split into x and y. Double clicks turn into a down call with
// the flag set. System keys reach no operation.
INSTANTIATE_TEST_SUITE_P(
    Table, InputMessages,
    ::testing::Values(
        MessageCase{"key down", platform::WM_KEYDOWN, 65, 0, {"l:keyDown(65)"}},
        MessageCase{"key up", platform::WM_KEYUP, 13, 0, {"l:keyUp(13)"}},
        MessageCase{"character", platform::WM_CHAR, 0xE9, 0, {"l:character(233)"}},
        MessageCase{"system key down", platform::WM_SYSKEYDOWN, 13, 0, {}},
        MessageCase{"system key up", platform::WM_SYSKEYUP, 13, 0, {}},
        MessageCase{
            "mouse move", platform::WM_MOUSEMOVE, 0, packPoint(1, 2), {"l:mouseMove(1,2,0)"}},
        MessageCase{
            "left down", platform::WM_LBUTTONDOWN, 1, packPoint(3, 4), {"l:leftDown(3,4,1)"}},
        MessageCase{"left up", platform::WM_LBUTTONUP, 0, packPoint(3, 4), {"l:leftUp(3,4,0)"}},
        MessageCase{"left double click",
                    platform::WM_LBUTTONDBLCLK,
                    1,
                    packPoint(3, 4),
                    {"l:leftDown(3,4,1)dbl"}},
        MessageCase{
            "right down", platform::WM_RBUTTONDOWN, 2, packPoint(5, 6), {"l:rightDown(5,6,2)"}},
        MessageCase{"right up", platform::WM_RBUTTONUP, 0, packPoint(5, 6), {"l:rightUp(5,6,0)"}},
        MessageCase{"right double click",
                    platform::WM_RBUTTONDBLCLK,
                    2,
                    packPoint(5, 6),
                    {"l:rightDown(5,6,2)dbl"}},
        MessageCase{
            "middle down", platform::WM_MBUTTONDOWN, 16, packPoint(7, 8), {"l:middleDown(7,8,16)"}},
        MessageCase{"middle up", platform::WM_MBUTTONUP, 0, packPoint(7, 8), {"l:middleUp(7,8,0)"}},
        MessageCase{"middle double click",
                    platform::WM_MBUTTONDBLCLK,
                    16,
                    packPoint(7, 8),
                    {"l:middleDown(7,8,16)dbl"}},
        // Not input: never queued.
        MessageCase{"a paint", platform::WM_PAINT, 0, 0, {}},
        MessageCase{"focus", platform::WM_SETFOCUS, 0, 0, {}},
        MessageCase{"the wheel", 0x020A, 0, 0, {}}),
    NamedBy<&MessageCase::what>());

// Coordinates are cut to the screen; a captured pointer beyond the top or left edge gives 0.
struct CoordinateCase {
    // x and y are the point as sent, the other two what the listener must be given.
    int x;
    int y;
    int expectedX;
    int expectedY;
};

class InputCoordinates : public InputDispatch,
                         public ::testing::WithParamInterface<CoordinateCase> {};

TEST_P(InputCoordinates, AreLimitedToTheScreen) {
    const CoordinateCase& c = GetParam();
    InputListenerGroup& only = group();
    only.addListener(&listener("l"), false);
    handler.addGroup(&only);

    // A button release with wParam 0 is used, so the last number in the log is 0 throughout and
    // only the point varies.
    send(platform::WM_LBUTTONUP, 0, packPoint(c.x, c.y));
    handler.update(16);
    EXPECT_EQ(log, Log{"l:leftUp(" + std::to_string(c.expectedX) + "," +
                       std::to_string(c.expectedY) + ",0)"});
}

// The upper limit is the width or height itself, so 800 stays 800 and 1000 becomes 800. Each
// coordinate travels in 16 bits, where -5 reads as 65531. Values above 60000 are taken for
// negative ones and give 0, which is why 60000 ends at 800 but 60001 at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, InputCoordinates,
    ::testing::Values(CoordinateCase{-5, 100, 0, 100}, CoordinateCase{100, -1, 100, 0},
                      CoordinateCase{400, 700, 400, 600}, CoordinateCase{800, 599, 800, 599},
                      CoordinateCase{1000, 600, 800, 600}, CoordinateCase{60000, 0, 800, 0},
                      CoordinateCase{60001, 0, 0, 0}, CoordinateCase{0, 0, 0, 0}),
    [](const auto& info) {
        return caseName("x " + std::to_string(info.param.x) + " y " + std::to_string(info.param.y));
    });

TEST_F(InputDispatch, WithoutADisplayCoordinatesAreOnlyClearedOfNegatives) {
    // Takes out the fixture's display. With no size to cut to, 1000 passes through, while -5 still
    // becomes 0, and the update has to manage without a cursor to ask for.
    InputDisplay::install(nullptr);
    InputListenerGroup& only = group();
    only.addListener(&listener("l"), false);
    handler.addGroup(&only);

    send(platform::WM_LBUTTONUP, 0, packPoint(1000, -5));
    handler.update(16);
    EXPECT_EQ(log, Log{"l:leftUp(1000,0,0)"});
}

TEST_F(InputDispatch, APointerOutsideTheFocusedScreenGetsAMadeUpMove) {
    InputListenerGroup& only = group();
    only.addListener(&listener("l"), false);
    handler.addGroup(&only);

    // Nothing is queued, so the update looks at the cursor instead. The point it makes up goes
    // through the same limits: -3 arrives as 0, and no button is reported.
    display.cursor = std::make_pair(-3, 200);
    handler.update(16);
    EXPECT_EQ(log, Log{"l:mouseMove(0,200,0)"});

    // The edge itself counts as outside.
    log.clear();
    display.cursor = std::make_pair(400, 600);
    handler.update(16);
    EXPECT_EQ(log, Log{"l:mouseMove(400,600,0)"});

    log.clear();
    display.cursor = std::make_pair(400, 300);
    handler.update(16);
    EXPECT_TRUE(log.empty()) << "a pointer inside the screen makes nothing up";

    // The cursor is now well outside, so it is the missing focus alone that keeps the log empty.
    display.cursor = std::make_pair(900, 300);
    display.active = false;
    handler.update(16);
    EXPECT_TRUE(log.empty()) << "an unfocused display makes nothing up";

    display.active = true;
    // The cursor is still at 900 and the display active again, so without the key this update
    // would report a move.
    send(platform::WM_KEYDOWN, 65, 0);
    handler.update(16);
    EXPECT_EQ(log, Log{"l:keyDown(65)"}) << "queued input comes instead of a made-up move";
}

// Only a pointer strictly inside the 800 x 600 screen counts as in it: every edge row and
// column is outside, the far ones and the first ones alike.
struct EdgeCase {
    const char* name;
    int x;
    int y;
    bool outside;
};

class InputPointerEdges : public InputDispatch, public ::testing::WithParamInterface<EdgeCase> {};

// Inside means 0 < x < 800 and 0 < y < 600.
TEST_P(InputPointerEdges, OnlyAPointerStrictlyInsideMakesNoMoveUp) {
    const EdgeCase& c = GetParam();
    InputListenerGroup& only = group();
    only.addListener(&listener("l"), false);
    handler.addGroup(&only);
    display.cursor = std::make_pair(c.x, c.y);
    handler.update(16);
    // The outside points in the table lie on the edge, within the coordinate limits, so the
    // made-up move carries them unchanged.
    const Log madeUp{"l:mouseMove(" + std::to_string(c.x) + "," + std::to_string(c.y) + ",0)"};
    EXPECT_EQ(log, c.outside ? madeUp : Log{});
}

// The pairs sit on both sides of each limit: column 0 is outside and 1 inside, 799 is inside and
// 800 outside, and likewise for the rows.
INSTANTIATE_TEST_SUITE_P(Table, InputPointerEdges,
                         ::testing::Values(EdgeCase{"LeftColumn", 0, 300, true},
                                           EdgeCase{"TopRow", 400, 0, true},
                                           EdgeCase{"TopLeftCorner", 0, 0, true},
                                           EdgeCase{"RightColumn", 800, 300, true},
                                           EdgeCase{"BottomRow", 400, 600, true},
                                           EdgeCase{"FirstPixelInside", 1, 1, false},
                                           EdgeCase{"LastPixelInside", 799, 599, false}),
                         NamedBy<&EdgeCase::name>());

TEST_F(InputDispatch, InputQueuedDuringDeliveryArrivesInTheSameDrain) {
    InputListenerGroup& only = group();
    RecordingListener& first = listener("l");
    only.addListener(&first, false);
    handler.addGroup(&only);
    bool queuedMore = false;
    first.onCall = [&] {
        // The hook also runs for the key-up it has queued. Without this flag each delivery would
        // queue another message, and the drain would never end.
        if (!queuedMore) {
            queuedMore = true;
            send(platform::WM_KEYUP, 66, 0);
        }
    };

    send(platform::WM_KEYDOWN, 65, 0);
    handler.update(16);
    EXPECT_EQ(log, (Log{"l:keyDown(65)", "l:keyUp(66)"}));
    // The late message was taken from the queue as well and does not wait for the next frame.
    EXPECT_EQ(handler.queuedCount(), 0u);
}

TEST_F(InputDispatch, AListenerThatClosesItsOwnGroupEndsThatGroupButNotTheDelivery) {
    // The front group is a dialog whose first listener closes it: the group leaves the
    // handler and is destroyed, so its other listener must not be reached through it.
    auto dialog = std::make_unique<InputListenerGroup>();
    RecordingListener& closer = listener("closer");
    RecordingListener& sibling = listener("sibling");
    dialog->addListener(&closer, false);
    dialog->addListener(&sibling, false);
    InputListenerGroup& screen = group();
    screen.addListener(&listener("screen"), false);
    handler.addGroup(&screen);
    // Added last, so it stands in front of the screen group and its listeners are asked first.
    handler.addGroup(dialog.get());
    closer.onCall = [&] {
        // The group leaves the handler before it is destroyed, so the handler keeps no pointer to
        // it. The walk then has to notice that the group is gone, skip the sibling and go on with
        // the screen group behind.
        handler.removeGroup(dialog.get());
        dialog.reset();
    };

    click(1, 1);
    handler.update(16);
    EXPECT_EQ(log, calls({"closer", "screen"}, ":leftDown(1,1,1)"));
}

TEST_F(InputDispatch, ListenersAndGroupsAddedDuringDeliveryWaitForTheNextMessage) {
    InputListenerGroup& screen = group();
    RecordingListener& opener = listener("opener");
    screen.addListener(&opener, false);
    handler.addGroup(&screen);
    RecordingListener& late = listener("late");
    InputListenerGroup& dialog = group();
    dialog.addListener(&listener("dialog"), false);
    // Changes both lists while they are being walked: the listener list of the current group and
    // the handler's list of groups. Neither newcomer may hear the click that brought it in.
    opener.onCall = [&] {
        screen.addListener(&late, false);
        handler.addGroup(&dialog);
    };

    click(1, 1);
    handler.update(16);
    EXPECT_EQ(log, calls({"opener"}, ":leftDown(1,1,1)"));

    log.clear();
    // Otherwise the second click would add the listener and the dialog group again.
    opener.onCall = nullptr;
    click(2, 2);
    handler.update(16);
    // The dialog was added last and so comes first, while the late listener was appended behind
    // the opener.
    EXPECT_EQ(log, calls({"dialog", "opener", "late"}, ":leftDown(2,2,1)"));
}

TEST_F(InputDispatch, RemovedListenersAreSkippedWithinTheSameMessage) {
    InputListenerGroup& only = group();
    RecordingListener& first = listener("first");
    RecordingListener& second = listener("second");
    only.addListener(&first, false);
    only.addListener(&second, false);
    handler.addGroup(&only);
    // Unlike an addition, a removal counts at once: the second listener is still due for this
    // click when it is taken out.
    first.onCall = [&] { only.removeListener(&second); };

    click(1, 1);
    handler.update(16);
    EXPECT_EQ(log, calls({"first"}, ":leftDown(1,1,1)"));
}

TEST_F(InputDispatch, GroupsAddedLaterComeFirstAndRemovalTakesEveryEntry) {
    InputListenerGroup& scene = group();
    InputListenerGroup& dialog = group();
    handler.addGroup(&scene);
    handler.addGroup(&dialog);
    // A group added again gets a second entry in front and keeps its old one, whereas a listener
    // added again to a group is moved. One removeGroup() call then clears both entries.
    handler.addGroup(&scene);
    EXPECT_EQ(handler.groups(), (std::vector<InputListenerGroup*>{&scene, &dialog, &scene}));
    handler.removeGroup(&scene);
    EXPECT_EQ(handler.groups(), std::vector<InputListenerGroup*>{&dialog});
}

TEST(InputListenerGroup, AddingMovesAListenerAndRemovingTakesOneEntry) {
    Log log;
    RecordingListener a("a", log), b("b", log), c("c", log);
    InputListenerGroup group;
    group.addListener(&a, false);
    group.addListener(&b, false);
    // true puts the listener at the front, false at the back.
    group.addListener(&c, true);
    EXPECT_EQ(group.listeners(), (std::vector<InputListener*>{&c, &a, &b}));

    // The listener is already in the list, so it moves from the back to the front and the size
    // stays 3.
    group.addListener(&b, true);
    EXPECT_EQ(group.listeners(), (std::vector<InputListener*>{&b, &c, &a}));
    group.addListener(&b, false);
    EXPECT_EQ(group.listeners(), (std::vector<InputListener*>{&c, &a, &b}));

    // Null is ignored both ways, and so is the second removal of a listener that has already left.
    group.addListener(nullptr, true);
    group.removeListener(nullptr);
    group.removeListener(&a);
    group.removeListener(&a);
    EXPECT_EQ(group.listeners(), (std::vector<InputListener*>{&c, &b}));
}

TEST(InputClass, TheHandlerIsASceneHandler) {
    SceneInputHandler handler;
    // The input handler counts as a scene handler too, the type that the frame scheduler's
    // handlers derive from.
    EXPECT_TRUE(isKindOf<SceneHandler>(&handler));
    EXPECT_TRUE(isKindOf<SceneInputHandler>(&handler));
}

} // namespace
