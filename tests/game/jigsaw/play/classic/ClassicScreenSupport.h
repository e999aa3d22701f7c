#pragma once

// The classic screen on a running game, with a puzzle of 6 x 5 small pieces laid out by the
// test, its four drawers, the classic game menu and the drawers' helps, and the pointer and
// keys driven through the window's messages as the player would.

#include "framework/core/players/PlayerManager.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/pieces/CutLayout.h"
#include "game/jigsaw/pieces/PieceRules.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/play/classic/GroupJoining.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "tests/framework/widgets/WidgetSounds.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"
#include "tests/game/jigsaw/pieces/PieceTestSupport.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"
#include "tests/game/jigsaw/support/ScreenPoint.h"

#include <string>
#include <vector>

namespace classictest {

// The puzzle: 6 x 5 cells of 40 x 30 in a 240 x 150 picture. Each piece's image is 60 x 50
// with its cell at (10, 10) and opaque over (5, 5, 50, 40); it snaps from 18 pixels.
constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr int kPieces = kColumns * kRows;
constexpr int kCellW = 40;
constexpr int kCellH = 30;
constexpr int kMenuHeight = playtest::kMenuHeight;
// The drawers' image and its open area.
constexpr int kTrayWidth = 480;
constexpr int kTrayHeight = 400;

using jigsawtest::Point;

// The classic game menu and the drawers' helps, beside the play screens' dialogs.
inline std::string classicDialogs() {
    const auto button = [](int id, const char* kind, const char* name, int x, int y,
                           const char* image = "BUTTON") {
        return std::string("<") + kind + " id=\"" + std::to_string(id) + "\" name=\"" + name +
               "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" image=\"" +
               image + "\" section=\"dialogs\"/>";
    };
    std::string helps;
    // By their arrows' corners, as the game numbers them: top-right, top-left, bottom-left,
    // bottom-right.
    const char* names[4] = {"DIALOGARROWHELP_TOOLS", "DIALOGARROWHELP_PREVIEW",
                            "DIALOGARROWHELP_LEFT", "DIALOGARROWHELP_RIGHT"};
    for (int tray = 0; tray < 4; ++tray) {
        helps += std::string("<ArrowHelp id=\"") + names[tray] +
                 "\" x=\"300\" y=\"250\" width=\"200\" height=\"80\" trayid=\"" +
                 std::to_string(tray) +
                 "\"><Vector id=\"components\"><Sprite id=\"1\" name=\"ARROW\" x=\"-40\" "
                 "y=\"-40\" width=\"40\" height=\"40\"/><Label id=\"2\" name=\"HELP_TEXT\" "
                 "x=\"10\" y=\"10\" width=\"180\" height=\"20\"/></Vector></ArrowHelp>";
    }
    return playtest::playDialogs() +
           "<GameMenu id=\"GAMEMENU_CLASSIC\" x=\"0\" y=\"0\" width=\"800\" height=\"40\">"
           "<Vector id=\"components\">" +
           button(1, "Button", "MENU_SWITCH", 700, 10) +
           button(2, "Button", "PAUSE_BUTTON", 100, 10) +
           button(3, "Button", "SORTPIECES_BUTTON", 160, 10) +
           button(4, "Switch", "SHOWEDGES_BUTTON", 220, 10, "SWITCH") +
           "</Vector><MenuPanel id=\"MENUPANEL\" x=\"600\" y=\"40\" width=\"200\" height=\"120\">"
           "<Vector id=\"components\">" +
           button(1, "Button", "HELPBUTTON", 20, 10) +
           button(2, "Button", "SETTINGS_BUTTON", 20, 40) +
           button(3, "Button", "EXIT_BUTTON", 20, 70) + "</Vector></MenuPanel></GameMenu>" + helps;
}

// A running challenge screen with the classic screen registered beside it, a current player,
// the game's context, and the pictures the screen loads: the default background (800 x 560)
// under its 800 x 40 menu bar, the puzzle's picture and mask, the help arrow, and the
// drawers' image and icons.
class ClassicScreenFixture : public playtest::ChallengePlayFixture {
protected:
    void SetUp() override {
        ChallengePlayFixture::SetUp();
        addPicture("BUTTON", "dialogs", 40, 64);
        addPicture("SWITCH", "dialogs", 40, 128);
        addPicture("CAT1_BACKGROUND", PuzzleScreen::kManualSection, 800, 560);
        addPicture("CAT1_BACKGROUND_MENU", PuzzleScreen::kManualSection, 800, kMenuHeight);
        addPicture(kPicture, PuzzleScreen::kManualSection, kColumns * kCellW, kRows * kCellH,
                   0xFF336699u, false);
        addPicture(std::string(kPicture) + "_MASK", PuzzleScreen::kManualSection, kColumns * kCellW,
                   kRows * kCellH, 0xFF000000u, false);
        addPicture(ClassicPuzzleScreen::kArrowImage, ClassicPuzzleScreen::kArrowSection, 64, 64);
        for (const char* sound :
             {ClassicPuzzleScreen::kPickUpSound, kFitSound, kWrongSound,
              ClassicPuzzleScreen::kSortSound1, ClassicPuzzleScreen::kSortSound2,
              ClassicPuzzleScreen::kBordersOffSound, ClassicPuzzleScreen::kBordersOnSound,
              Tray::kExpandSound, Tray::kShrinkSound, ClassicPuzzleScreen::kCompleteSound}) {
            sounds.add(resources, sound, PuzzleScreen::kSoundSection);
        }
        useDialogs(classicDialogs());
        modeScreen = showScreen("CHALLENGE_SCREEN");
        play = new ClassicPuzzleScreen();
        manager->registerScene("PCLASSIC_SCREEN", play);
        context->classicScreen = play;
        puzzle = playtest::makePuzzle(7, 1, kPicture, kDataFile);
    }
    void TearDown() override {
        // The samples go before the recording device that made them.
        ResourceManager::get()->removeSection(PuzzleScreen::kSoundSection, true);
        ChallengePlayFixture::TearDown();
    }

    // What the puzzle dialogs do before the cut: options, background, start, grid, drawers.
    void prepare() {
        play->puzzle = puzzle.get();
        play->options.pieceSize = 4;
        play->options.pieceShape = kShapeKnob;
        play->loadBackground();
        play->startPuzzle();
        play->setGridFromPieceSize();
        Holder<MemoryBuffer32> tray = pixeltest::filledImage(kTrayWidth, kTrayHeight, 0xFFC0A080u);
        Holder<MemoryBuffer32> icon = pixeltest::filledImage(32, 32, 0xFF202020u);
        play->createLeftTray(tray.get(), icon.get());
        play->createRightTray(tray.get(), icon.get());
        play->createPreviewTray(tray.get(), icon.get());
        play->createToolsTray(tray.get(), icon.get());
    }

    // The puzzle's 30 pieces, one group each, all at the table's corner; pieces of the left
    // half of the picture lie in one colour region of the mask, those of the right half in
    // another.
    void cutPieces() {
        for (int id = 0; id < kPieces; ++id) {
            const int column = id % kColumns;
            const int row = id / kColumns;
            Holder<Piece> piece =
                piecetest::makePiece(id, 60, 50, {10, 10, kCellW, kCellH}, {5, 5, 50, 40});
            piece->setNeighbours(neighboursOf(id, column, row, kColumns, kRows, false));
            piece->setBorder(isBorderCell(column, row, kColumns, kRows, 0));
            piece->setRegionKey(Color(column < kColumns / 2 ? 0x00AA00u : 0x0000BBu));
            auto* group = new PieceGroup(0, 0, piece.get());
            play->addGroup(group);
            group->putDown(true);
            byPiece.push_back(group);
        }
    }

    // A decoy beside the real pieces, numbered as the cut numbers it.
    PieceGroup* addDecoy() {
        const int id = pieceIdFor(kPieces + decoys++, true);
        Holder<Piece> piece =
            piecetest::makePiece(id, 60, 50, {10, 10, kCellW, kCellH}, {5, 5, 50, 40});
        piece->setDecoy(true);
        piece->setNeighbours(neighboursOf(id, 2, 2, kColumns, kRows, true));
        auto* group = new PieceGroup(0, 0, piece.get());
        play->addGroup(group);
        group->putDown(true);
        return group;
    }

    // Moves every group out of sight of the others: a grid of 80 x 70 steps over the table,
    // so that nothing fits anything.
    void spreadOut() {
        int slot = 0;
        for (const Holder<PieceGroup>& group : play->getGroups()) {
            group->setX(20 + slot % 9 * 85);
            group->setY(20 + slot / 9 * 75);
            ++slot;
        }
    }

    // Moves the group holding piece `id` so that the piece's cell lies at (x, y) on the screen.
    void placeCell(int id, int x, int y) {
        PieceGroup* group = play->groupOfPiece(id);
        ASSERT_NE(group, nullptr) << id;
        for (const Holder<Piece>& piece : group->getPieces()) {
            if (piece->getId() == id) {
                const Rect cell = piece->rotatedCellRect();
                group->setX(group->getX() + x - (piece->getAbsoluteX() + cell.x));
                group->setY(group->getY() + y - (piece->getAbsoluteY() + cell.y));
            }
        }
    }

    // Where the middle of piece `id`'s cell shows on the screen.
    Point cellCentre(int id) {
        for (const Holder<PieceGroup>& group : play->getGroups()) {
            for (const Holder<Piece>& piece : group->getPieces()) {
                if (piece->getId() == id) {
                    const Rect cell = piece->rotatedCellRect();
                    return {piece->getAbsoluteX() + cell.x + cell.w / 2,
                            piece->getAbsoluteY() + cell.y + cell.h / 2};
                }
            }
        }
        ADD_FAILURE() << "no piece " << id;
        return {};
    }

    // The puzzle comes to the screen and play starts; every piece has dropped in.
    void startPlaying() {
        play->beginPlay();
        manager->setNextScene(play);
        frames(1);
        GameNode* start = component(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton);
        ASSERT_NE(start, nullptr);
        clickAt(centreOf(start));
        frames(90);
        ASSERT_TRUE(play->isIdle());
    }

    // The player's hand, one message a frame.
    void press(Point at, int keys = 1) {
        messages->broadcast(platform::WM_LBUTTONDOWN, keys, scenetest::pointAt(at.x, at.y));
        frames(1);
    }
    void release(Point at) {
        messages->broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(at.x, at.y));
        frames(1);
    }
    void moveTo(Point at, bool buttonHeld = false) {
        messages->broadcast(platform::WM_MOUSEMOVE, buttonHeld ? 1 : 0,
                            scenetest::pointAt(at.x, at.y));
        frames(1);
    }
    void clickAt(Point at) {
        press(at);
        release(at);
    }
    // Presses at `from`, moves in seven even steps to `to` with the button held, and lets go.
    void dragTo(Point from, Point to) {
        press(from);
        for (int step = 1; step <= 7; ++step) {
            moveTo({from.x + (to.x - from.x) * step / 7, from.y + (to.y - from.y) * step / 7},
                   true);
        }
        release(to);
    }
    void ctrlDown() {
        messages->broadcast(platform::WM_KEYDOWN, ClassicPuzzleScreen::kCtrlKey, 0);
        frames(1);
    }
    void ctrlUp() {
        messages->broadcast(platform::WM_KEYUP, ClassicPuzzleScreen::kCtrlKey, 0);
        frames(1);
    }

    static Point centreOf(GameNode* node) {
        auto* sprite = static_cast<Sprite*>(node);
        return {sprite->getAbsoluteX() + sprite->getWidth() / 2,
                sprite->getAbsoluteY() + sprite->getHeight() / 2};
    }
    GameNode* component(const std::string& dialog, const std::string& name) {
        auto* found = asDialog(play->getComponent(dialog));
        return found ? found->findComponent(name) : nullptr;
    }
    GameNode* menuButton(const std::string& name) {
        return play->getGameMenu() ? play->getGameMenu()->findComponent(name) : nullptr;
    }
    Tray& drawer(ClassicPuzzleScreen::Drawer which) { return *play->getDrawer(which); }

    widgettest::WidgetSounds sounds;
    ClassicPuzzleScreen* play = nullptr;
    // Each piece's group as cut, whether or not it is still one of the screen's.
    std::vector<PieceGroup*> byPiece;
    int decoys = 0;
};

} // namespace classictest
