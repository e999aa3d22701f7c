// The classic game menu's two tools: sorting the loose pieces into bands by colour region, and
// showing only the border pieces.

#include "framework/core/actions/MoveAction.h"
#include "framework/core/settings/SettingsStore.h"
#include "framework/widgets/controls/Switch.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/play/PlayContext.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/play/classic/SortLayout.h"
#include "game/jigsaw/screens/DisplaySize.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "platform/Random.h"

#include <algorithm>

namespace {

constexpr int kBordersMoveMs = 250;
// Hidden pieces fly off past the top-right corner, towards the tools drawer.
constexpr int kHiddenPastRight = 120;
constexpr int kHiddenAbove = -150;
constexpr int kShownMargin = 100;
constexpr int kBordersHelpDelayMs = 1200;
constexpr int kBordersHelpShows = 2;

// Gives the position of the first equal colour, or -1 when the list does not have it.
int indexOfColour(const std::vector<Color>& colours, Color colour) {
    const auto found = std::find_if(colours.begin(), colours.end(),
                                    [&](Color each) { return each.value == colour.value; });
    return found == colours.end() ? -1 : static_cast<int>(found - colours.begin());
}

void moveGroup(PieceGroup& group, int x, int y, bool blocking) {
    auto* move = new MoveAction(group.getX(), group.getY(), x, y, kBordersMoveMs, false);
    move->setBlocking(blocking);
    group.runAction(move);
}

} // namespace

// The cast is unchecked, so the button must be registered with a pointer to a ClassicPuzzleScreen.
void ClassicPuzzleScreen::onSortButton(void* screen, Sprite* /*button*/) {
    static_cast<ClassicPuzzleScreen*>(screen)->sortPieces();
}

void ClassicPuzzleScreen::onShowEdgesButton(void* screen, Sprite* /*button*/) {
    static_cast<ClassicPuzzleScreen*>(screen)->toggleBordersOnly();
}

void ClassicPuzzleScreen::putHiddenPiecesAway(bool atOnce) {
    std::erase_if(hiding_, [&](const Holder<PieceGroup>& group) {
        // A group still in flight stays on the list for a later call. With atOnce its flight is
        // cut short by clearActions and it is put away from wherever it is.
        if (group->hasActions() && !atOnce) {
            return false;
        }
        group->clearActions();
        // Without a tools drawer, or when the group no longer has a parent, it is only deselected
        // and taken off the list.
        if (Tray* tools = drawers_[kToolsDrawer].get(); tools && group->getParent()) {
            putIntoDrawerAtRandom(*tools, *group);
        }
        deselect(*group);
        return true;
    });
}

void ClassicPuzzleScreen::sortPieces() {
    if (!isIdle() || groups.empty()) {
        return;
    }
    dropHeldGroup();
    closeMenuPanel();

    const int top = displayHeight() - kSortStripHeight;
    clearRegionColours();
    // The first pass only counts. regionColours and regionCounts run in parallel, so an index
    // found in one is used in the other: a colour's first loose single piece registers it, and
    // each further one raises its count. The bands need the full counts, hence a second pass for
    // the moves.
    for (const Holder<PieceGroup>& group : groups) {
        if (group->getMemberCount() != 1 || group->isInTray()) {
            continue;
        }
        const Color key = group->getFirstPiece()->getRegionKey();
        const int region = indexOfColour(regionColours, key);
        if (region >= 0) {
            ++regionCounts[region];
        } else {
            registerRegionColour(key);
        }
    }
    // The early return above guarantees a last group, but it may have no piece, and then the cell
    // width is 0.
    const Piece* sample = groups.back()->getFirstPiece();
    const int cellWidth = sample ? sample->rotatedCellRect().w : 0;
    const std::vector<SortBand> bands = layOutSortBands(regionCounts, displayWidth(), cellWidth);

    SortBand band;
    for (const Holder<PieceGroup>& group : groups) {
        // Unlike the counting pass, this one lets groups of several pieces through, because the
        // large ones are moved as well.
        if (group->isPlaced() || group->isInTray() || group->getPieces().empty()) {
            continue;
        }
        const int region = indexOfColour(regionColours, group->getFirstPiece()->getRegionKey());
        // A group whose colour has no band keeps the last band's width from the left edge.
        band = region >= 0 ? bands[region] : SortBand{0, band.width};
        const int members = group->getMemberCount();
        // Single pieces go to their band and groups of kSortLargeGroup or more to the top; sizes
        // in between stay where they are.
        if (members == 1) {
            // A band at x 300 with width 120 gives an x from 300 to 419. The lower bound of 1
            // keeps the remainder from dividing by zero when the width is 0.
            const int x = band.x + platform::rand() % std::max(band.width, 1);
            const int y = top + platform::rand() % kSortStripDepth;
            group->runAction(
                new MoveAction(group->getX(), group->getY(), x, y, kSortMoveMs, false));
        } else if (members >= kSortLargeGroup) {
            // Both x values are the same, so a large group moves straight up or down.
            group->runAction(new MoveAction(group->getX(), group->getY(), group->getX(),
                                            kSortLargeGroupY, kSortMoveMs, false));
        }
    }
    playSound(platform::rand() % 2 == 0 ? kSortSound1 : kSortSound2);
}

void ClassicPuzzleScreen::toggleBordersOnly() {
    Switch* edges = nullptr;
    if (GameNode* found = gameMenu ? gameMenu->findComponent(kShowEdgesButton) : nullptr;
        isKindOf<Switch>(found)) {
        edges = static_cast<Switch*>(found);
    }
    // The switch has flipped already; while pieces move it flips back, and nothing changes.
    if (!isIdle()) {
        if (edges) {
            // The switch is checked when the inner pieces are hidden, hence the negation.
            edges->setChecked(!showAllPieces_);
        }
        return;
    }
    dropHeldGroup();
    closeMenuPanel();
    showAllPieces_ = !showAllPieces_;
    if (edges) {
        edges->setChecked(!showAllPieces_);
    }

    Tray* tools = drawers_[kToolsDrawer].get();
    if (tools) {
        tools->shrink();
    }
    for (const Holder<PieceGroup>& held : groups) {
        PieceGroup& group = *held;
        const Piece* piece = group.getFirstPiece();
        // Joined groups are left alone in both directions, even when none of their pieces is a
        // border piece.
        if (group.getMemberCount() != 1 || !piece || piece->isBorder()) {
            continue;
        }
        // Pieces the player has already put into a drawer stay there.
        if (!showAllPieces_ && !group.isInTray()) {
            bringGroupToFront(group);
            moveGroup(group, displayWidth() + kHiddenPastRight, kHiddenAbove, true);
            // The group stays on the table while it flies; hiding_ remembers it so that
            // putHiddenPiecesAway can move it into the drawer later.
            hiding_.emplace_back(&group);
        } else if (showAllPieces_ && tools && group.getParent() == tools) {
            // Every loose inner piece found in the tools drawer comes back, including one the
            // player put there by hand, while those in the left and right drawers stay.
            deselect(group);
            takeOutOfDrawer(group);
            // On a display 1024 wide the margin of 100 leaves an x from 0 to 923, and the lower
            // bound of 1 keeps the divisor above zero on a very small one.
            const int x = platform::rand() % std::max(displayWidth() - kShownMargin, 1);
            const int y = platform::rand() % std::max(displayHeight() - kShownMargin - topLimit, 1);
            moveGroup(group, x, y, false);
        }
    }

    if (!showAllPieces_) {
        playSound(kBordersOffSound);
        SettingsStore* settings = SettingsStore::get();
        VantryPlayer* player = currentVantryPlayer();
        // The help needs hints switched on and a player to count for. The count lives in the
        // player's progress, so the player is marked as modified whenever it goes up.
        if (!isHelpShown(kToolsHelp) && settings && settings->settings().getUseHints() && player &&
            player->getProgress()->onlyBordersUse <= kBordersHelpShows) {
            ++player->getProgress()->onlyBordersUse;
            player->setModified();
            showHelp(kToolsHelp, kBordersHelpText, kBordersHelpDelayMs);
        }
    } else {
        removeHelp(kToolsHelp);
        playSound(kBordersOnSound);
    }
}
