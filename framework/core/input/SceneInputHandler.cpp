/*
 * Queues window messages as they arrive and delivers them once per frame. update takes them off in
 * order, dispatch unpacks each into a key or mouse call, and deliver offers that call to the
 * groups, newest first, until a listener consumes it or a modal group ends the walk. Listeners may
 * close dialogs or change the lists while being called, so delivery walks copies and checks each
 * raw pointer against the live lists before using it.
 */
#include "framework/core/input/SceneInputHandler.h"

#include "framework/core/input/InputDisplay.h"
#include "framework/core/input/InputListener.h"
#include "framework/core/input/InputListenerGroup.h"
#include "platform/input/Messages.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(SceneInputHandler, SceneHandler)

namespace {

// A captured pointer left or above the window gives a negative coordinate, which the 16-bit
// packing turns into a large one.
constexpr unsigned kLargestOnScreenCoordinate = 60000;

bool isQueuedMessage(unsigned message) {
    switch (message) {
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP:
    case platform::WM_CHAR:
    case platform::WM_SYSKEYDOWN:
    case platform::WM_SYSKEYUP:
        return true;
    default:
        // The range takes in pointer moves and the down, up and double-click messages of three
        // buttons; in the Windows numbering the wheel message follows directly and stays out.
        return message >= platform::WM_MOUSEMOVE && message <= platform::WM_MBUTTONDBLCLK;
    }
}

// Coordinates stop at the screen's edge, which is itself a valid value: a pointer below the
// screen arrives at y == height.
int limitCoordinate(unsigned value, int limit, bool limited) {
    // An x of -5 arrives as 65531 and becomes 0. On a screen 800 wide, 900 becomes 800 and 800
    // stays. Without a display only the upper limit is dropped, not this test.
    if (value > kLargestOnScreenCoordinate) {
        return 0;
    }
    const int coordinate = static_cast<int>(value);
    return limited ? std::min(coordinate, limit) : coordinate;
}

// Every handler alive, so a group that goes away can leave all of them. Main thread only.
std::vector<SceneInputHandler*>& liveHandlers() {
    // A function-local static is built on first use, so it exists before the first constructor
    // registers itself.
    static std::vector<SceneInputHandler*> handlers;
    return handlers;
}

} // namespace

SceneInputHandler::SceneInputHandler() {
    liveHandlers().push_back(this);
}

SceneInputHandler::~SceneInputHandler() {
    std::erase(liveHandlers(), this);
}

// Has to run before a group is destroyed, since each handler's list holds plain pointers that
// deliver dereferences.
void SceneInputHandler::removeGroupEverywhere(InputListenerGroup* group) {
    for (SceneInputHandler* handler : liveHandlers()) {
        handler->removeGroup(group);
    }
}

void SceneInputHandler::onWindowMessage(unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    if (isQueuedMessage(message)) {
        queue_.push_back({message, wParam, lParam});
    }
}

void SceneInputHandler::addGroup(InputListenerGroup* group) {
    // The newest group goes first, so a dialog opened last gets input before those behind it. The
    // group must not be null, and one added twice is offered input twice.
    groups_.insert(groups_.begin(), group);
}

void SceneInputHandler::removeGroup(InputListenerGroup* group) {
    std::erase(groups_, group);
}

bool SceneInputHandler::hasGroup(const InputListenerGroup* group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

template <typename Offer>
bool SceneInputHandler::offerToGroup(InputListenerGroup& group, const Offer& offer) const {
    if (!group.isActive()) {
        InputListener* owner = group.owner();
        return owner && owner->isEnabled() && offer(*owner);
    }
    // A copy, because a listener may add or remove others while it is being called.
    const std::vector<InputListener*> listeners = group.listeners();
    for (InputListener* listener : listeners) {
        // A listener may have closed its own dialog, taking the group away with it.
        if (!hasGroup(&group)) {
            return false;
        }
        // Membership comes first: a listener removed earlier in this walk may be gone, and
        // isEnabled must not be called on it.
        if (group.contains(listener) && listener->isEnabled() && offer(*listener)) {
            return true;
        }
    }
    return false;
}

template <typename Offer>
bool SceneInputHandler::deliver(const Offer& offer) {
    // Groups added during delivery are not in this copy and first see the next message.
    const std::vector<InputListenerGroup*> groups = groups_;
    for (InputListenerGroup* group : groups) {
        if (!hasGroup(group)) {
            continue;
        }
        // Read before the offer, since a listener may close its dialog and take the group with it.
        // The message still stops here, so the click that closes a modal dialog does not fall
        // through to what lies behind.
        const bool modal = group->isModal();
        if (offerToGroup(*group, offer)) {
            return true;
        }
        if (modal) {
            break;
        }
    }
    return false;
}

bool SceneInputHandler::keyDown(int virtualKey) {
    return deliver([&](InputListener& l) { return l.keyDown(virtualKey); });
}

bool SceneInputHandler::keyUp(int virtualKey) {
    return deliver([&](InputListener& l) { return l.keyUp(virtualKey); });
}

bool SceneInputHandler::character(int charCode) {
    return deliver([&](InputListener& l) { return l.character(charCode); });
}

void SceneInputHandler::mouseMove(int x, int y, int keys) {
    deliver([&](InputListener& l) {
        l.mouseMove(x, y, keys);
        // Answering false lets the move reach further listeners, though a modal group still ends
        // the walk.
        return false;
    });
}

bool SceneInputHandler::leftDown(int x, int y, int keys, bool doubleClick) {
    return deliver([&](InputListener& l) { return l.leftDown(x, y, keys, doubleClick); });
}

bool SceneInputHandler::leftUp(int x, int y, int keys) {
    return deliver([&](InputListener& l) { return l.leftUp(x, y, keys); });
}

bool SceneInputHandler::middleDown(int x, int y, int keys, bool doubleClick) {
    return deliver([&](InputListener& l) { return l.middleDown(x, y, keys, doubleClick); });
}

bool SceneInputHandler::middleUp(int x, int y, int keys) {
    return deliver([&](InputListener& l) { return l.middleUp(x, y, keys); });
}

bool SceneInputHandler::rightDown(int x, int y, int keys, bool doubleClick) {
    return deliver([&](InputListener& l) { return l.rightDown(x, y, keys, doubleClick); });
}

bool SceneInputHandler::rightUp(int x, int y, int keys) {
    return deliver([&](InputListener& l) { return l.rightUp(x, y, keys); });
}

void SceneInputHandler::queueMoveIfPointerOutside() {
    const InputDisplay* display = InputDisplay::current();
    int x = 0;
    int y = 0;
    if (!display || !display->isActive() || !display->cursorPosition(x, y)) {
        return;
    }
    // Windows sends no moves for an uncaptured pointer outside the client area, so one is made up
    // here. On an 800 by 600 display, (812, 300) is delivered as (800, 300) and (-5, 300) as (0,
    // 300). Row and column 0 count as outside too. The zero wParam means no buttons or modifier
    // keys are reported.
    const bool inside = x > 0 && x < display->width() && y > 0 && y < display->height();
    if (!inside) {
        queue_.push_back({platform::WM_MOUSEMOVE, 0, platform::packPoint(x, y)});
    }
}

void SceneInputHandler::update(int) {
    // Only a frame that begins with no queued input gets the made-up move, which the loop below
    // then delivers at once.
    if (queue_.empty()) {
        queueMoveIfPointerOutside();
    }
    // Runs until the queue is empty, so messages queued by listeners during delivery go out in the
    // same frame.
    while (!queue_.empty()) {
        // Taken off first: delivery may queue more, or drain again from inside a listener.
        const QueuedMessage record = queue_.front();
        queue_.pop_front();
        dispatch(record);
    }
}

void SceneInputHandler::dispatch(const QueuedMessage& record) {
    // Asked for again with each message, as a listener may have caused the display to uninstall
    // itself.
    const InputDisplay* display = InputDisplay::current();
    const bool limited = display != nullptr;
    const int x =
        limitCoordinate(platform::lowWord(record.lParam), limited ? display->width() : 0, limited);
    const int y = limitCoordinate(platform::highWord(record.lParam),
                                  limited ? display->height() : 0, limited);
    const int keys = static_cast<int>(record.wParam);
    // wParam holds the key or character code in keyboard messages and the mouse-key flags in mouse
    // messages. Both readings, like x and y, are made up front, and each case uses only those that
    // fit its message.
    const int code = static_cast<int>(record.wParam);

    switch (record.message) {
    case platform::WM_KEYDOWN:
        keyDown(code);
        break;
    case platform::WM_KEYUP:
        keyUp(code);
        break;
    case platform::WM_CHAR:
        character(code);
        break;
    case platform::WM_MOUSEMOVE:
        mouseMove(x, y, keys);
        break;
    case platform::WM_LBUTTONDOWN:
        leftDown(x, y, keys, false);
        break;
    case platform::WM_LBUTTONUP:
        leftUp(x, y, keys);
        break;
    // Windows sends this in place of the second button-down, so a double click reaches listeners
    // as leftDown, leftUp, leftDown with doubleClick true, leftUp.
    case platform::WM_LBUTTONDBLCLK:
        leftDown(x, y, keys, true);
        break;
    case platform::WM_RBUTTONDOWN:
        rightDown(x, y, keys, false);
        break;
    case platform::WM_RBUTTONUP:
        rightUp(x, y, keys);
        break;
    case platform::WM_RBUTTONDBLCLK:
        rightDown(x, y, keys, true);
        break;
    case platform::WM_MBUTTONDOWN:
        middleDown(x, y, keys, false);
        break;
    case platform::WM_MBUTTONUP:
        middleUp(x, y, keys);
        break;
    case platform::WM_MBUTTONDBLCLK:
        middleDown(x, y, keys, true);
        break;
    default:
        // Alt-key messages and anything else: queued, reach nobody.
        break;
    }
}
