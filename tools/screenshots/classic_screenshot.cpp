// Plays a little of a classic puzzle of the challenge on the game's own art, definitions and
// texts, and writes the screen to a PNG: a corner of the picture put together from pieces
// carried there one by one, a few pieces put away in the right drawer, which is open, and the
// rest of the pieces scattered as the game scatters them. The screen draws into an 800 x 600
// back buffer of the game's own kind, so the picture is exactly what the window shows; no
// window is opened.
//
// Usage: classic_screenshot <output folder>
// The player and the save games live in a temporary user folder, removed at the end.

#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "tools/screenshots/ClassicPuzzleStart.h"
#include "tools/screenshots/HeadlessGame.h"
#include "tools/screenshots/ScreenshotSupport.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kFile = "classic-play.png";
// The second category's first puzzle: 8 x 5 pieces.
constexpr int kCategory = 1;
// Where the corner being put together lies on the screen, and how large it is.
constexpr int kCornerX = 30;
constexpr int kCornerY = 300;
constexpr int kCornerColumns = 4;
constexpr int kCornerRows = 2;
// The right drawer's handle, and a point inside it once it is open.
constexpr int kRightHandleX = 775;
constexpr int kRightHandleY = 575;
constexpr int kInsideRightDrawerX = 600;
constexpr int kInsideRightDrawerY = 500;

struct Point {
    int x;
    int y;
};

// Where the middle of piece `id`'s cell shows on the screen.
Point cellMiddle(ClassicPuzzleScreen& screen, int id) {
    PieceGroup* group = screen.groupOfPiece(id);
    for (const Holder<Piece>& piece : group->getPieces()) {
        if (piece->getId() == id) {
            const Rect cell = piece->rotatedCellRect();
            return {piece->getAbsoluteX() + cell.x + cell.w / 2,
                    piece->getAbsoluteY() + cell.y + cell.h / 2};
        }
    }
    return {0, 0};
}

// Picks the group of piece `id` up (it is brought to the top of the table first, as a player
// would uncover it), carries it so that the piece's middle comes to `to`, and puts it down.
bool carry(HeadlessGame& game, ClassicPuzzleScreen& screen, int id, Point to) {
    PieceGroup* group = screen.groupOfPiece(id);
    if (!group) {
        return false;
    }
    screen.bringToFront(group);
    const Point from = cellMiddle(screen, id);
    game.click(from.x, from.y);
    if (screen.getHeldGroup() != group) {
        std::fprintf(stderr, "piece %d at (%d, %d) could not be taken\n", id, from.x, from.y);
        return false;
    }
    game.move(to.x, to.y);
    game.click(to.x, to.y);
    game.frames(20);
    return true;
}

// A corner of the picture put together piece by piece, three pieces put away in the right
// drawer, which then opens; then the screen written to `file`.
bool play(HeadlessGame& game, ClassicPuzzleScreen& screen, const std::filesystem::path& file) {
    // The picture's top-left corner, piece by piece; each one joins the ones before.
    const int columns = screen.options.columns;
    const Rect cell = screen.groupOfPiece(0)->getFirstPiece()->getCellRect();
    bool played = true;
    for (int row = 0; row < kCornerRows; ++row) {
        for (int column = 0; column < kCornerColumns; ++column) {
            played &= carry(game, screen, row * columns + column,
                            {kCornerX + column * cell.w + cell.w / 2 + 3,
                             kCornerY + row * cell.h + cell.h / 2 - 2});
        }
    }
    // Three pieces of the bottom row put away in the right drawer, which then opens.
    const int lastRow = (screen.options.rows - 1) * columns;
    for (int id = lastRow; id < lastRow + 3; ++id) {
        played &= carry(game, screen, id, {kRightHandleX, kRightHandleY});
    }
    game.move(kInsideRightDrawerX, kInsideRightDrawerY);
    game.click(kRightHandleX, kRightHandleY);
    game.move(kInsideRightDrawerX, kInsideRightDrawerY);
    game.frames(30);
    if (!played) {
        std::fprintf(stderr, "a piece could not be carried\n");
    }
    if (!writeScreenPng(game.screen(), file)) {
        std::fprintf(stderr, "%s: could not be written\n", kFile);
        return false;
    }
    return played;
}

} // namespace

int main(int argc, char** argv) {
    const auto folders = startScreenshotRun(argc, argv, "jigsaw-classic-screenshot");
    if (!folders) {
        return 2;
    }
    const int result = [&] {
        HeadlessGame game({kClassicSections, true, {"Anna"}, "Anna"});
        // A player who has played before: the preview's help is not shown any more.
        if (auto* player = static_cast<VantryPlayer*>(PlayerManager::get()->getCurrentPlayer())) {
            player->getProgress()->previewArrowUse = 3;
        }
        ClassicPuzzleScreen* screen = playClassicPuzzle(game, {kCategory, 0});
        if (!screen) {
            std::fprintf(stderr, "the classic puzzle could not be started\n");
            return 1;
        }
        return play(game, *screen, folders->output / kFile) ? 0 : 1;
    }();
    std::filesystem::remove_all(folders->userFolder);
    return result;
}
