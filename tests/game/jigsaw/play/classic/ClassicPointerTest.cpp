/*
 * Checks the pointer's state machine alone, with no screen or messages. A press sets a pressed
 * state, moves with the button down are counted, and at kMovesToDrag the state changes to the
 * matching dragging one. The return value of a move reports that one change only.
 */
#include "game/jigsaw/play/classic/ClassicPointer.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DragCase {
    std::string what;
    ClassicPointer::State pressed;
    ClassicPointer::State dragged;
};

// Runs the same count for each pressed state, paired with the drag it has to become.
class PointerDrag : public testing::TestWithParam<DragCase> {};

TEST_P(PointerDrag, TheSeventhMoveWithTheButtonHeldTurnsAPressIntoADrag) {
    ClassicPointer pointer;
    pointer.press(GetParam().pressed);
    // Starts at 1 so that one move fewer than the limit is made; the call after the loop is the
    // deciding one.
    for (int move = 1; move < ClassicPointer::kMovesToDrag; ++move) {
        EXPECT_FALSE(pointer.moveWithButtonDown()) << move;
        EXPECT_EQ(pointer.state(), GetParam().pressed) << move;
    }
    EXPECT_TRUE(pointer.moveWithButtonDown());
    EXPECT_EQ(pointer.state(), GetParam().dragged);
    // Further moves must not report the change again, or a caller would start the drag twice.
    for (int move = 0; move < 20; ++move) {
        EXPECT_FALSE(pointer.moveWithButtonDown()) << "a drag stays a drag";
    }
    EXPECT_EQ(pointer.state(), GetParam().dragged);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointerDrag,
    testing::Values(DragCase{"on the table a rubber band", ClassicPointer::kPressedOnTable,
                             ClassicPointer::kBanding},
                    DragCase{"on a selected group the selection",
                             ClassicPointer::kPressedOnSelection,
                             ClassicPointer::kCarryingSelection},
                    DragCase{"on a group the group", ClassicPointer::kPressedOnGroup,
                             ClassicPointer::kCarryingGroup}),
    NamedBy<&DragCase::what>());

TEST(ClassicPointer, EveryPressCountsItsMovesAfresh) {
    ClassicPointer pointer;
    pointer.press(ClassicPointer::kPressedOnGroup);
    // Stops one move short of a drag, so a count carried over would make the very next move start
    // one.
    for (int move = 1; move < ClassicPointer::kMovesToDrag; ++move) {
        pointer.moveWithButtonDown();
    }
    pointer.set(ClassicPointer::kCarryingGroup);
    pointer.set(ClassicPointer::kIdle);
    // Six moves of a short drag before do not count towards the next press.
    pointer.press(ClassicPointer::kPressedOnGroup);
    EXPECT_FALSE(pointer.moveWithButtonDown());
    EXPECT_EQ(pointer.state(), ClassicPointer::kPressedOnGroup);
}

} // namespace
