// Starts the game as it starts for a player (its window, its data, its art and texts), prepares
// the first puzzle of the express challenge category "Colour Waves" on the express screen as
// the puzzle selection does, lets the piece generator cut it, plays it for a while through the
// window's own mouse messages (pieces laid on the board from the row, a hint taken, a piece
// carried over the board) and writes the game's 800 x 600 back buffer to express.png.
//
// Usage (a display is needed; xvfb-run gives one):
//     xvfb-run -a -s "-screen 0 1024x768x24" express_screenshot <output folder>
// The player, settings and save games live in a temporary user folder, removed at the end.

#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/input/ListenerList.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/shell/app/GameApplication.h"
#include "game/shell/app/GameRun.h"
#include "platform/input/MessageQueue.h"
#include "tools/screenshots/ScreenshotSupport.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int kCategory = 5;
constexpr int kPiecesToLay = 14;
constexpr const char* kPictureSection = "manual";

// One pass of the main loop's work: the window's pending messages, then one frame.
void runFrame() {
    platform::Message message;
    while (platform::mainQueue().peek(message)) {
        if (message.message != platform::WM_QUIT) {
            Renderer::get()->windowProcedure(message);
        }
    }
    FrameScheduler::get()->tick();
}

bool runFramesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) {
            return true;
        }
        runFrame();
    }
    return done();
}

void runFrames(int count) {
    runFramesUntil([] { return false; }, count);
}

// The mouse, as the window reports it to the screens.
void mouse(std::uint32_t message, int x, int y, int buttons) {
    Renderer::get()->getMessageListeners()->broadcast(
        message, buttons, static_cast<std::intptr_t>((y << 16) | (x & 0xFFFF)));
    runFrame();
}

// A press on the piece's middle held while the pointer takes it to its place, let go there.
void layOnItsPlace(ExpressPuzzleScreen& screen, int id) {
    PieceGroup* group = screen.groupOfPiece(id);
    const Piece* piece = group ? group->getFirstPiece() : nullptr;
    if (!piece) {
        return;
    }
    const Rect cell = piece->rotatedCellRect();
    const int fromX = piece->getAbsoluteX() + cell.centerX();
    const int fromY = piece->getAbsoluteY() + cell.centerY();
    const int toX =
        screen.getBackgroundX() + screen.boardOffsetX + piece->getHomeX() + cell.centerX();
    const int toY = screen.getTopLimit() + screen.boardOffsetY + piece->getHomeY() + cell.centerY();
    mouse(platform::WM_LBUTTONDOWN, fromX, fromY, 1);
    for (int step = 1; step <= 15; ++step) {
        mouse(platform::WM_MOUSEMOVE, fromX + (toX - fromX) * step / 15,
              fromY + (toY - fromY) * step / 15, 1);
    }
    mouse(platform::WM_LBUTTONUP, toX, toY, 0);
    runFrames(20);
}

ExpressPuzzleScreen* expressScreen() {
    SceneManager& scenes = *SceneManager::get();
    if (auto* screen = asExpressPuzzleScreen(scenes.getScene(GameApplication::kExpressScreen))) {
        return screen;
    }
    // The application does not make it yet: made here as the application will.
    auto* screen = new ExpressPuzzleScreen();
    scenes.registerScene(GameApplication::kExpressScreen, screen);
    theGameContext->expressScreen = screen;
    return screen;
}

PixelBuffer* loadPicture(const std::string& name) {
    Object* loaded = ResourceManager::get()->loadResource(name, kPictureSection);
    return isKindOf<PixelBuffer>(loaded) ? static_cast<PixelBuffer*>(loaded) : nullptr;
}

// What the puzzle selection does for a challenge puzzle: the category's options and
// background, the start, the grid, then the cut in the loading dialog on the current screen.
bool startPuzzle(ExpressPuzzleScreen& screen) {
    Challenge* challenge = findChallenge();
    if (!challenge || challenge->categories.size() <= kCategory) {
        return false;
    }
    const Category& category = *challenge->categories[kCategory];
    theGameContext->screenContext = GameContext::kChallengeContext;
    screen.puzzle = category.puzzles.front().get();
    screen.options.pieceSize = category.pieceSize;
    screen.options.pieceShape = category.pieceShape;
    screen.options.rotation = category.rotation;
    screen.options.extraBorder = category.extraBorder;
    // As a challenge start numbers it: the category's own background, the one shown below (the
    // first category's is the default, -1).
    screen.options.backgroundIndex = category.categoryID - 1;
    screen.boardOffsetX = category.offsetX;
    screen.boardOffsetY = category.offsetY;
    screen.setBackground(loadPicture(category.backgroundFile),
                         loadPicture(category.backgroundFile + "_MENU"), category.offsetX,
                         category.offsetY);
    screen.startPuzzle();
    screen.setGridFromPieceSize();

    Scene* current = SceneManager::get()->getCurrentScene();
    auto* generator =
        asPieceGenerator(current->getOrCreateComponent(PieceGenerator::kDefinition, true));
    if (!generator) {
        return false;
    }
    current->addComponent(generator);
    generator->setScreen(&screen);
    generator->initExpress();
    return runFramesUntil([&] { return SceneManager::get()->getCurrentScene() == &screen; }, 600);
}

// Lays row pieces that border the picture so far, as a player following the row would.
void play(ExpressPuzzleScreen& screen) {
    for (int laid = 0; laid < kPiecesToLay && !screen.getRowPieces().empty(); ++laid) {
        screen.refreshHints();
        const std::vector<int>& beside = screen.getHints().candidates();
        layOnItsPlace(screen, beside.empty() ? screen.getRowPieces().front() : beside.front());
    }
    // A hint, and a piece taken up by a click and carried over the board.
    GameNode* hint = screen.getGameMenu()->findComponent(ExpressPuzzleScreen::kHintButton);
    auto* button = isKindOf<Sprite>(hint) ? static_cast<Sprite*>(hint) : nullptr;
    if (!button) {
        return;
    }
    mouse(platform::WM_LBUTTONDOWN, button->getAbsoluteX() + button->getWidth() / 2,
          button->getAbsoluteY() + button->getHeight() / 2, 1);
    mouse(platform::WM_LBUTTONUP, button->getAbsoluteX() + button->getWidth() / 2,
          button->getAbsoluteY() + button->getHeight() / 2, 0);
    runFrames(140);
    const int carried = screen.getRowPieces().back();
    const Piece& piece = *screen.groupOfPiece(carried)->getFirstPiece();
    const Rect cell = piece.rotatedCellRect();
    const int x = piece.getAbsoluteX() + cell.centerX();
    const int y = piece.getAbsoluteY() + cell.centerY();
    mouse(platform::WM_LBUTTONDOWN, x, y, 1);
    mouse(platform::WM_LBUTTONUP, x, y, 0);
    for (int step = 1; step <= 20; ++step) {
        mouse(platform::WM_MOUSEMOVE, x + (560 - x) * step / 20, y + (330 - y) * step / 20, 0);
    }
    runFrames(20);
}

} // namespace

int main(int argc, char** argv) {
    const auto folders = startScreenshotRun(argc, argv, "jigsaw-express-screenshot");
    if (!folders) {
        return 2;
    }
    const std::filesystem::path& output = folders->output;

    GameRun run;
    if (startUp(run) != StartUpResult::kReady) {
        std::fprintf(stderr, "the game did not start (is there a display?)\n");
        releaseServices(run);
        std::filesystem::remove_all(folders->userFolder);
        return 1;
    }
    runFramesUntil([] { return ResourceManager::get()->isLoadingDone(); }, 3000);
    PlayerManager* players = PlayerManager::get();
    players->addPlayer(new VantryPlayer("Ann"));
    players->selectPlayer("Ann");

    int result = 1;
    ExpressPuzzleScreen& screen = *expressScreen();
    if (!startPuzzle(screen)) {
        std::fprintf(stderr, "the express puzzle did not start\n");
    } else {
        PuzzleScreen::onStartButton(&screen, nullptr);
        runFrames(120);
        play(screen);
        PixelBuffer* backBuffer = Renderer::get()->getBackBuffer();
        if (!isKindOf<MemoryBuffer32>(backBuffer)) {
            std::fprintf(stderr, "the display does not draw in 32 bits\n");
        } else if (!writeScreenPng(*static_cast<MemoryBuffer32*>(backBuffer),
                                   output / "express.png")) {
            std::fprintf(stderr, "express.png could not be written\n");
        } else {
            result = 0;
        }
    }
    releaseServices(run);
    std::filesystem::remove_all(folders->userFolder);
    return result;
}
