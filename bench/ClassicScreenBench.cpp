// Frames of classic play on the shipped art: the first challenge puzzle cut into 108 pieces
// with its decoys, scattered over the table as a new puzzle is, with the four drawers shut and
// the clock running. "ClassicFrame/Still" is one frame of the screen with nothing moving: its
// update, every node stepped, everything drawn into the back buffer and the frame's clean-up;
// "ClassicFrame/Dragging20" is one frame while a group of 20 joined pieces, lifted with its
// shadow, follows the pointer one pixel further. "ClassicDraw/..." is the drawing alone, and
// "ClassicDraw/TableAlone" the drawing with every group hidden: the background, the menu bar
// with its clock and the drawers' handles, which every frame draws whatever lies on the table.

#include "framework/core/players/PlayerManager.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneHandlers.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "platform/Paths.h"
#include "tools/screenshots/ClassicPuzzleStart.h"
#include "tools/screenshots/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kPieceSize = 1; // 12 x 9 pieces
// The group dragged: the first two rows' first ten pieces, joined where they belong.
constexpr int kDraggedRows = 2;
constexpr int kDraggedColumns = 10;

// The game reads the source tree's data and keeps what it writes in a folder of its own, which
// goes at the end.
struct BenchFolders {
    BenchFolders() {
        platform::setDataFolderFallback(JIGSAW_SOURCE_DATA_DIR);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jigsaw-classic-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            userFolder = pattern;
            ::setenv(platform::kUserFolderVariable, pattern.c_str(), 1);
        }
    }
    ~BenchFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(userFolder, ignored);
    }
    std::filesystem::path userFolder;
};

struct ClassicBench {
    BenchFolders folders;
    std::unique_ptr<HeadlessGame> game;
    ClassicPuzzleScreen* screen = nullptr;
};

ClassicBench& bench() {
    static ClassicBench made;
    if (!made.game) {
        made.game = std::make_unique<HeadlessGame>(
            HeadlessGame::Setup{kClassicSections, true, {"Bench"}, "Bench"});
        // A player who has played before: no help bubble comes up over the table.
        if (auto* player = static_cast<VantryPlayer*>(PlayerManager::get()->getCurrentPlayer())) {
            player->getProgress()->previewArrowUse = 3;
        }
        made.screen = playClassicPuzzle(*made.game, {0, 0, kPieceSize, true});
    }
    return made;
}

bool ready(benchmark::State& state) {
    if (!bench().screen) {
        state.SkipWithError("the classic puzzle could not be started");
        return false;
    }
    return true;
}

// Where piece `id`'s cell shows on the screen, and its middle.
Rect cellOnScreen(ClassicPuzzleScreen& screen, int id) {
    for (const Holder<Piece>& piece : screen.groupOfPiece(id)->getPieces()) {
        if (piece->getId() == id) {
            Rect cell = piece->rotatedCellRect();
            cell.x += piece->getAbsoluteX();
            cell.y += piece->getAbsoluteY();
            return cell;
        }
    }
    return {};
}

// Joins the dragged group's pieces where they belong beside piece 0, and picks the group up
// by a click on piece 0. The pointer's place.
Rect pickUpJoinedGroup(ClassicPuzzleScreen& screen, HeadlessGame& game) {
    PieceGroup* joined = screen.groupOfPiece(0);
    const Rect first = cellOnScreen(screen, 0);
    const int columns = screen.options.columns;
    for (int row = 0; row < kDraggedRows; ++row) {
        for (int column = 0; column < kDraggedColumns; ++column) {
            const int id = row * columns + column;
            PieceGroup* group = screen.groupOfPiece(id);
            if (group == joined) {
                continue;
            }
            const Rect cell = cellOnScreen(screen, id);
            group->setX(group->getX() + first.x + column * first.w - cell.x);
            group->setY(group->getY() + first.y + row * first.h - cell.y);
            joined->merge(group);
            screen.removeGroup(group);
        }
    }
    game.frames(1);
    screen.bringToFront(joined);
    const Rect cell = cellOnScreen(screen, 0);
    game.click(cell.x + cell.w / 2, cell.y + cell.h / 2);
    return cell;
}

void runFrames(benchmark::State& state, bool drawOnly) {
    HeadlessGame& game = *bench().game;
    Scene* scene = game.scenes().getCurrentScene();
    for (auto _ : state) {
        if (drawOnly) {
            scene->getDrawHandler()->update(HeadlessGame::kFrameMs);
        } else {
            game.frames(1);
        }
    }
    state.SetLabel(std::to_string(bench().screen->getGroups().size()) + " groups");
}

void BM_Still(benchmark::State& state, bool drawOnly) {
    if (!ready(state)) {
        return;
    }
    ClassicPuzzleScreen& screen = *bench().screen;
    screen.dropHeldGroup();
    bench().game->frames(20);
    runFrames(state, drawOnly);
}

void BM_TableAlone(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    ClassicPuzzleScreen& screen = *bench().screen;
    screen.dropHeldGroup();
    for (const Holder<PieceGroup>& group : screen.getGroups()) {
        group->setVisible(false);
    }
    runFrames(state, true);
    for (const Holder<PieceGroup>& group : screen.getGroups()) {
        group->setVisible(true);
    }
}

void BM_Dragging(benchmark::State& state, bool drawOnly) {
    if (!ready(state)) {
        return;
    }
    ClassicPuzzleScreen& screen = *bench().screen;
    HeadlessGame& game = *bench().game;
    if (!screen.getHeldGroup()) {
        pickUpJoinedGroup(screen, game);
    }
    if (!screen.getHeldGroup() ||
        screen.getHeldGroup()->getMemberCount() != kDraggedRows * kDraggedColumns) {
        state.SkipWithError("the joined group was not picked up");
        return;
    }
    game.frames(10);
    const Rect cell = cellOnScreen(screen, 0);
    int step = 0;
    Scene* scene = game.scenes().getCurrentScene();
    for (auto _ : state) {
        // One pixel right and back, as a slow hand moves: the group and its shadow move.
        const int x = cell.x + cell.w / 2 + (step++ & 1);
        if (drawOnly) {
            screen.mouseMove(x, cell.y + cell.h / 2, 1);
            scene->getDrawHandler()->update(HeadlessGame::kFrameMs);
        } else {
            game.move(x, cell.y + cell.h / 2, false);
        }
    }
}

const bool registered = [] {
    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("ClassicFrame/Still", BM_Still, false)->Unit(unit);
    benchmark::RegisterBenchmark("ClassicFrame/Dragging20", BM_Dragging, false)->Unit(unit);
    benchmark::RegisterBenchmark("ClassicDraw/Still", BM_Still, true)->Unit(unit);
    benchmark::RegisterBenchmark("ClassicDraw/Dragging20", BM_Dragging, true)->Unit(unit);
    benchmark::RegisterBenchmark("ClassicDraw/TableAlone", BM_TableAlone)->Unit(unit);
    return true;
}();

} // namespace
