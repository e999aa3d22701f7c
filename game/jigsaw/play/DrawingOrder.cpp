/*
 * Restacks a dropped group by relinking it in its parent's child list, where a later child lies
 * higher. A group without a parent is left alone.
 */
#include "game/jigsaw/play/DrawingOrder.h"

namespace {

// Whether `node` comes after `from` among the children of their parent.
bool liesAfter(const GameNode& from, const GameNode* node) {
    for (GameNode* sibling = from.getNextSibling(); sibling; sibling = sibling->getNextSibling()) {
        if (sibling == node) {
            return true;
        }
    }
    return false;
}

} // namespace

void reorderDroppedGroup(PieceGroup& dropped, const std::vector<Holder<PieceGroup>>& groups) {
    GameNode* parent = dropped.getParent();
    if (!parent) {
        return;
    }
    parent->getFirstChild()->insertBefore(&dropped);
    const std::size_t size = dropped.getPieces().size();
    for (const Holder<PieceGroup>& other : groups) {
        // The list order need not match the sibling order, so without liesAfter a group lower down
        // could pull the dropped one back beneath groups it has already passed. Equal sizes are
        // passed too: of two single pieces the dropped one ends on top.
        if (other.get() == &dropped || other->getParent() != parent ||
            other->getPieces().size() < size || !liesAfter(dropped, other.get())) {
            continue;
        }
        other->insertAfter(&dropped);
    }
}
