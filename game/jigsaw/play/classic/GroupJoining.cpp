/*
 * Searches the group list for a neighbour of the dropped group, shifts the dropped group by the
 * snap that testFit returns, merges the two and repeats with whichever group survived. The groups
 * hold all the state between passes: findFit reads each piece's screen position afresh, so the
 * shift has to be applied before the next search. The joins counter decides at the end whether the
 * wrong sound plays.
 */
#include "game/jigsaw/play/classic/GroupJoining.h"

#include "framework/core/actions/FadeAction.h"
#include "framework/widgets/controls/WidgetSound.h"
#include "game/jigsaw/play/classic/PieceFit.h"

#include <algorithm>
#include <optional>

namespace {

bool liesBeside(const PieceGroup& group, const PieceGroup& dropped) {
    // The dropped group is itself in the list, so identity is ruled out first.
    return &group != &dropped && !group.isRemoved() && group.isVisible() &&
           group.getParent() == dropped.getParent() && group.isInTray() == dropped.isInTray();
}

struct Found {
    PieceGroup* group;
    PieceSnap snap;
};

// The first group, in list order, that a piece of `dropped` fits, for the first of its pieces
// that fits any.
std::optional<Found> findFit(const PieceGroup& dropped,
                             const std::vector<Holder<PieceGroup>>& groups) {
    for (const Holder<Piece>& piece : dropped.getPieces()) {
        const FitPiece mine = fitPieceOf(*piece);
        for (const Holder<PieceGroup>& other : groups) {
            if (!other || !liesBeside(*other, dropped)) {
                continue;
            }
            for (const Holder<Piece>& theirs : other->getPieces()) {
                if (const std::optional<PieceSnap> snap = testFit(mine, fitPieceOf(*theirs))) {
                    return Found{other.get(), *snap};
                }
            }
        }
    }
    return std::nullopt;
}

void flash(const PieceGroup& group) {
    for (const Holder<Piece>& piece : group.getPieces()) {
        // The dim is blocking so that the second fade waits for it: alpha goes from 255 to 190 in
        // 140 ms, then back in 200 ms.
        auto* dim = new FadeAction(255, kFlashAlpha, kFlashDimMs);
        dim->setBlocking(true);
        piece->runAction(dim);
        piece->runAction(new FadeAction(kFlashAlpha, 255, kFlashBackMs));
    }
}

void forget(std::vector<Holder<PieceGroup>>& groups, const PieceGroup* group) {
    // Erasing shifts the later entries and invalidates iterators into the list. That is harmless
    // here because findFit has already returned plain pointers.
    const auto found = std::find(groups.begin(), groups.end(), group);
    if (found != groups.end()) {
        groups.erase(found);
    }
}

} // namespace

JoinOutcome joinDroppedGroup(PieceGroup& dropped, std::vector<Holder<PieceGroup>>& groups) {
    JoinOutcome outcome{&dropped, 0};
    // Kept alive through its own absorption, until the outcome is handed back.
    Holder<PieceGroup> keep(&dropped);
    while (const std::optional<Found> found = findFit(*outcome.group, groups)) {
        PieceGroup& moving = *outcome.group;
        moving.setX(moving.getX() + found->snap.dx);
        moving.setY(moving.getY() + found->snap.dy);
        playWidgetSound(kFitSound, kJoinSoundSection);

        PieceGroup* survivor = found->group;
        PieceGroup* absorbed = &moving;
        if (moving.getMemberCount() >= survivor->getMemberCount()) {
            std::swap(survivor, absorbed);
        }
        // The list may hold the last reference to the absorbed group, and forget drops it. The
        // first holder covers just the group the player dropped, while a later pass can absorb
        // another one.
        Holder<PieceGroup> keepAbsorbed(absorbed);
        survivor->merge(absorbed);
        forget(groups, absorbed);
        flash(*survivor);
        outcome.group = survivor;
        ++outcome.joins;
    }
    if (outcome.joins == 0) {
        playWidgetSound(kWrongSound, kJoinSoundSection);
    }
    return outcome;
}
