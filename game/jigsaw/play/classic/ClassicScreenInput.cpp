// The classic screen's pointer and keys: taking, carrying, dragging and dropping groups, the
// selection with its rubber band, turning, and the drop into and out of the drawers.

#include "framework/core/input/InputListener.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/play/classic/GroupJoining.h"
#include "game/jigsaw/widgets/SelectionRect.h"
#include "platform/Messages.h"

#include <algorithm>

namespace {

// Tests a single bit, because the flags can report other buttons and keys at the same time.
bool leftButtonHeld(int keys) {
    return (static_cast<std::uintptr_t>(keys) & platform::MK_LBUTTON) != 0;
}

} // namespace

// --- The selection ------------------------------------------------------------------------

std::vector<PieceGroup*> ClassicPuzzleScreen::selectedGroups() const {
    // The result is a list of its own, so callers may unhighlight or reparent groups while they
    // walk it.
    std::vector<PieceGroup*> selected;
    for (const Holder<PieceGroup>& group : groups) {
        if (group->isHighlighted()) {
            selected.push_back(group.get());
        }
    }
    return selected;
}

void ClassicPuzzleScreen::select(PieceGroup& group) {
    group.highlight();
}

void ClassicPuzzleScreen::deselect(PieceGroup& group) {
    group.unhighlight();
}

void ClassicPuzzleScreen::deselectAll() {
    for (PieceGroup* group : selectedGroups()) {
        keepInsidePlayArea(group);
        deselect(*group);
    }
    bringDrawersToFront();
}

void ClassicPuzzleScreen::toggleSelection(PieceGroup& group) {
    // The selection is raised before the toggle, so a group that is being deselected still comes
    // up with the others, while one that is being added is not raised here.
    bringSelectionToFront();
    if (group.isHighlighted()) {
        deselect(group);
    } else {
        select(group);
    }
}

void ClassicPuzzleScreen::bringSelectionToFront() {
    // The drawers go first and the groups after them, since the later call ends on top: the
    // selected groups lie above the drawers, and among themselves in list order.
    bringDrawersToFront();
    for (PieceGroup* group : selectedGroups()) {
        bringToFront(group);
    }
}

void ClassicPuzzleScreen::bringGroupToFront(PieceGroup& group) {
    if (group.isHighlighted()) {
        bringSelectionToFront();
        return;
    }
    bringDrawersToFront();
    bringToFront(&group);
}

void ClassicPuzzleScreen::liftSelection() {
    for (PieceGroup* group : selectedGroups()) {
        group->lift();
    }
}

void ClassicPuzzleScreen::putDownCarried() {
    // Read before the drop, because the drop can clear heldGroup and the answer would be lost.
    // This path does not go through dropAndJoin, so it does not call joinDroppedGroup.
    const bool carryingSelection = heldGroup && heldGroup->isHighlighted();
    dropHeldGroup();
    if (carryingSelection) {
        for (PieceGroup* group : selectedGroups()) {
            group->putDown(false);
        }
    }
    pointer_.reset();
}

// --- Keys -----------------------------------------------------------------------------------

bool ClassicPuzzleScreen::keyDown(int virtualKey) {
    if (inputBlocked) {
        return false;
    }
    if (virtualKey == kCtrlKey) {
        // Whatever is carried is put down before the key is recorded, so the Ctrl-click that
        // follows starts with no group in hand.
        putDownCarried();
    }
    lastKey = virtualKey;
    return false;
}

bool ClassicPuzzleScreen::keyUp(int /*virtualKey*/) {
    if (inputBlocked) {
        return false;
    }
    if (!paused) {
        lastKey = 0;
    }
    return false;
}

// --- The left button ------------------------------------------------------------------------

bool ClassicPuzzleScreen::leftDown(int x, int y, int /*keys*/, bool doubleClick) {
    if (inputBlocked || paused || doubleClick) {
        return false;
    }
    // The preview is asked before anything else: a press inside it shrinks it and goes no further,
    // even with Ctrl down or a group in hand.
    Tray* preview = drawers_[kPreviewDrawer].get();
    if (preview && preview->contains(x, y)) {
        preview->shrink();
        return true;
    }
    closeMenuPanel();
    if (lastKey == kCtrlKey) {
        return ctrlClick(x, y);
    }
    Tray* open = openDrawer();
    // With a group in hand the press does nothing, as the release that follows drops the group in
    // leftUp. A press at or above topLimit takes nothing either.
    if (heldGroup || y <= topLimit) {
        return false;
    }
    if (PieceGroup* taken = takeGroupAt(x, y, open)) {
        pickUp(*taken, open);
        return false;
    }
    pressOnEmptyTable(x, y, open);
    return false;
}

bool ClassicPuzzleScreen::ctrlClick(int x, int y) {
    putDownCarried();
    if (PieceGroup* group = findGroupAt(x, y)) {
        toggleSelection(*group);
    } else if (selectionRect) {
        // Ctrl enters the banding state with the press itself, whereas pressOnEmptyTable sets only
        // kPressedOnTable and spans nothing yet.
        selectionRect->startAt(x, y);
        selectionRect->spanTo(x, y);
        pointer_.press(ClassicPointer::kBanding);
    }
    return false;
}

PieceGroup* ClassicPuzzleScreen::takeGroupAt(int x, int y, Tray* open) {
    if (!open) {
        return findGroupAt(x, y);
    }
    // The drawer is unlocked on every press that gets here, whether or not a group is hit. When
    // none is hit and the press lies inside the drawer, pressOnEmptyTable locks it again.
    open->setLocked(false);
    if (!open->contains(x, y)) {
        return findGroupAt(x, y);
    }
    PieceGroup* group = findGroupAt(x, y, open);
    if (group) {
        // Only the group under the pointer leaves the drawer now; the rest of a selection follows
        // in pickUp.
        takeOutOfDrawer(*group);
    }
    return group;
}

void ClassicPuzzleScreen::pickUp(PieceGroup& group, Tray* open) {
    // A press on a selected group keeps the selection and leaves the lifting to liftSelection,
    // which leftUp calls for a click and mouseMove for a drag. A press on any other group gives
    // the selection up and lifts that group at once.
    if (group.isHighlighted()) {
        pointer_.press(ClassicPointer::kPressedOnSelection);
    } else {
        pointer_.press(ClassicPointer::kPressedOnGroup);
        deselectAll();
        group.lift();
    }
    heldGroup = &group;
    group.setPlaced(false);
    if (tableLayer) {
        tableLayer->addChild(&group);
    }
    bringGroupToFront(group);
    playSound(kPickUpSound);
    // The held group is out already. Other selected groups still in the open drawer must follow,
    // so that the whole selection moves over the table, and they are raised again after changing
    // parent.
    if (open && group.isHighlighted()) {
        for (PieceGroup* selected : selectedGroups()) {
            if (selected->getParent() == open) {
                takeOutOfDrawer(*selected);
            }
        }
        bringSelectionToFront();
    }
}

void ClassicPuzzleScreen::pressOnEmptyTable(int x, int y, Tray* open) {
    deselectAll();
    // A press outside the open drawer closes the drawers. Clearing `open` also keeps the test
    // further down from locking a drawer that has just been told to shrink.
    if (open && !open->contains(x, y)) {
        shrinkAllDrawers();
        open = nullptr;
    }
    if (Tray* preview = drawers_[kPreviewDrawer].get()) {
        preview->handleClicked(x, y);
    }
    // The first drawer that takes the click ends the press: no band starts, and the pointer state
    // stays as it was.
    for (Drawer drawer : {kLeftDrawer, kRightDrawer, kToolsDrawer}) {
        if (drawers_[drawer] && drawers_[drawer]->handleClicked(x, y)) {
            return;
        }
    }
    if (selectionRect) {
        selectionRect->startAt(x, y);
    }
    pointer_.press(ClassicPointer::kPressedOnTable);
    if (open && open->contains(x, y)) {
        open->setLocked(true);
        return;
    }
    Tray* preview = drawers_[kPreviewDrawer].get();
    // The preview is tested again because handleClicked above may have changed it since leftDown
    // looked. If it now stands open under the pointer, the drawers are left as they are.
    if (!preview || !preview->isExpanded() || !preview->contains(x, y)) {
        shrinkAllDrawers();
    }
}

void ClassicPuzzleScreen::mouseMove(int x, int y, int keys) {
    if (inputBlocked) {
        return;
    }
    // The order of these tests counts: moveWithButtonDown is asked only with the button down and
    // no pause, and the state is read after it, so the selection is lifted on the move that turns
    // a press into a carry.
    if (leftButtonHeld(keys) && !paused && pointer_.moveWithButtonDown() &&
        pointer_.state() == ClassicPointer::kCarryingSelection) {
        liftSelection();
    }
    if (pointer_.state() == ClassicPointer::kBanding && !paused && selectionRect) {
        selectionRect->spanTo(x, y);
    }
    if (!heldGroup) {
        return;
    }
    // A pointer above the limit counts as being on it: with topLimit at 60, a pointer at y 20
    // moves the group as if it were at 60.
    const int pointerY = std::max(y, topLimit);
    if (!heldGroup->isHighlighted()) {
        moveHeldGroupTo(x, pointerY);
        return;
    }
    // The other selected groups follow the distance the held group really covered, not the
    // pointer's. If it goes from (100, 50) to (112, 47), each of them moves by 12 and -3.
    const int oldX = heldGroup->getAbsoluteX();
    const int oldY = heldGroup->getAbsoluteY();
    moveHeldGroupTo(x, pointerY);
    const int dx = heldGroup->getAbsoluteX() - oldX;
    const int dy = heldGroup->getAbsoluteY() - oldY;
    for (PieceGroup* group : selectedGroups()) {
        // The held group has moved already and would otherwise move twice.
        if (group != heldGroup.get()) {
            group->setX(group->getX() + dx);
            group->setY(group->getY() + dy);
            group->setPlaced(false);
        }
    }
}

bool ClassicPuzzleScreen::leftUp(int x, int y, int /*keys*/) {
    if (inputBlocked || paused) {
        return false;
    }
    Tray* open = openDrawer();
    // A release in a pressed state was a click: the group stays in hand, leftDown ignores the next
    // press, and the release after that finds a carrying state and drops it. A drag has left the
    // pressed state by now, so its first release goes straight to the drop.
    switch (pointer_.state()) {
    case ClassicPointer::kPressedOnSelection:
        // A click on a selected group picks the whole selection up.
        pointer_.set(ClassicPointer::kCarryingSelection);
        liftSelection();
        return true;
    case ClassicPointer::kPressedOnGroup:
        // A click picks the group up; the next click puts it down.
        pointer_.set(ClassicPointer::kCarryingGroup);
        return true;
    default:
        break;
    }
    if (!heldGroup) {
        if (pointer_.state() == ClassicPointer::kBanding) {
            endRubberBand(open);
        }
        pointer_.set(ClassicPointer::kIdle);
        return false;
    }
    // A group in the middle of a turn is not dropped. The pointer state stays too, so a later
    // release can still drop it.
    if (heldGroup->isTurning()) {
        return true;
    }
    // A dropped selection returns here and reaches neither joinDroppedGroup nor the completion
    // test; only a single carried group does.
    if (pointer_.state() == ClassicPointer::kCarryingSelection) {
        dropSelection(x, y, open);
        return false;
    }
    dropCarriedGroup(x, y, open);
    pointer_.set(ClassicPointer::kIdle);
    showDrawerHelpsAfterDrop();
    // Tested after the drop, because the joins it made may have brought the last pieces together.
    if (isPuzzleComplete()) {
        onPuzzleComplete(3000);
    }
    return true;
}

void ClassicPuzzleScreen::endRubberBand(Tray* open) {
    if (selectionRect) {
        // A group is caught when its pieces lie inside the band grown by a cell all round.
        const Sprite* picture = pictureSprite.get();
        // Without a picture or a column count the cell is 0 and the band does not grow. With a
        // picture 800 wide in 10 columns the cell is 80, so a band at x 200 and 300 wide becomes
        // 120 to 580, a width of 460.
        const int cellW =
            picture && options.columns > 0 ? picture->getWidth() / options.columns : 0;
        const int cellH = picture && options.rows > 0 ? picture->getHeight() / options.rows : 0;
        const int left = selectionRect->getX() - cellW;
        const int top = selectionRect->getY() - cellH;
        const int width = selectionRect->getWidth() + 2 * cellW;
        const int height = selectionRect->getHeight() + 2 * cellH;
        // The band catches groups of one container only: those in the open drawer if there is one,
        // else those on the table. It never mixes the two.
        const GameNode* container = open ? static_cast<GameNode*>(open) : tableLayer.get();
        for (const Holder<PieceGroup>& group : groups) {
            if (group->getParent() == container && group->isVisible() &&
                group->allInside(left, top, width, height)) {
                select(*group);
            }
        }
        selectionRect->collapse();
    }
    for (const Holder<Tray>& drawer : drawers_) {
        if (drawer) {
            drawer->setActive(true);
        }
    }
}

void ClassicPuzzleScreen::dropSelection(int x, int y, Tray* open) {
    // The base class is called directly, because the override would send the held group alone into
    // a hovered drawer, and here the whole selection shares one destination.
    PuzzleScreen::dropHeldGroup();
    const std::vector<PieceGroup*> selected = selectedGroups();
    for (PieceGroup* group : selected) {
        group->putDown(false);
    }
    // Letting go outside the open drawer closes it. With `open` cleared, the groups stay on the
    // table unless a drawer's handle is hovered.
    if (open && !open->contains(x, y)) {
        open->shrink();
        open = nullptr;
    }
    if (Tray* hovered = hoveredDrawer()) {
        playSound(kFitSound);
        for (PieceGroup* group : selected) {
            deselect(*group);
            putIntoDrawerAtRandom(*hovered, *group);
        }
        hovered->resetHover();
    } else if (open) {
        // Groups put down in the open drawer stay selected, unlike those sent in through a handle
        // above. One that the drawer refuses is kept inside the play area instead.
        for (PieceGroup* group : selected) {
            if (!open->putInAtPoint(group)) {
                keepInsidePlayArea(group);
            }
        }
    }
    bringDrawersToFront();
    pointer_.set(ClassicPointer::kIdle);
}

void ClassicPuzzleScreen::dropCarriedGroup(int x, int y, Tray* open) {
    if (open && open->contains(x, y)) {
        // The result is not tested, as the drop and the attempt to join follow either way.
        open->putInAtPoint(heldGroup.get());
    }
    dropAndJoin();
}

void ClassicPuzzleScreen::dropAndJoin() {
    if (PieceGroup* dropped = dropHeldGroup()) {
        // Joining works on the group list and can remove this group from it, so the holder keeps
        // the group alive until the call is over.
        Holder<PieceGroup> keep(dropped);
        joinDroppedGroup(*dropped, groups);
    }
}

PieceGroup* ClassicPuzzleScreen::dropHeldGroup() {
    if (!heldGroup) {
        return nullptr;
    }
    // This holder keeps the group usable after heldGroup is cleared. The caller gets a plain
    // pointer and must hold it itself if the group could leave the list, as dropAndJoin does.
    Holder<PieceGroup> group = heldGroup;
    if (Tray* hovered = hoveredDrawer()) {
        group->putDown(false);
        putIntoDrawerAtRandom(*hovered, *group);
        // The drawer waits for the pointer to leave its handle before it opens.
        hovered->resetHover();
        heldGroup.reset();
    } else {
        PuzzleScreen::dropHeldGroup();
    }
    bringDrawersToFront();
    return group.get();
}

// --- The right button -----------------------------------------------------------------------

bool ClassicPuzzleScreen::rightDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    if (inputBlocked) {
        return false;
    }
    Tray* preview = drawers_[kPreviewDrawer].get();
    if (preview && preview->contains(x, y)) {
        return false;
    }
    // The selection is given up first, so the turn applies to one group even when a whole
    // selection was being carried.
    deselectAll();
    PieceGroup* group = heldGroup.get();
    if (!group) {
        Tray* open = openDrawer();
        // A held group is turned wherever the pointer is; only with empty hands is one looked for
        // under it, in the open drawer if the pointer is inside, else on the table.
        group = open && open->contains(x, y) ? findGroupAt(x, y, open) : findGroupAt(x, y);
    }
    if (!group) {
        return false;
    }
    if (group->isTurning()) {
        return true;
    }
    bringGroupToFront(*group);
    if (!options.rotation) {
        return false;
    }
    group->rotate(x, y, false, true);
    playSound(kRotateSound);
    // Turning about the pointer can move the group's origin, so the grab offset is measured again;
    // with the old one a carried group could jump on the next move. A pointer at (300, 200) and a
    // group at (260, 170) give 40 and 30.
    grabOffsetX = x - group->getAbsoluteX();
    grabOffsetY = y - group->getAbsoluteY();
    return false;
}
