#pragma once

// The express screen on a running game, with a puzzle of 6 x 5 pieces cut by the piece
// generator from a 420 x 300 picture: each piece's cell is 70 x 60, so it may lie 10 pixels
// off its place and still lock. The board lies at (190, 15) on the table, under a 40-pixel
// menu bar; the row's four slots start at x 700, 530, 360 and 190.

#include "framework/widgets/controls/Button.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace expresstest {

constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr int kPieces = kColumns * kRows;
constexpr int kCellWidth = 70;
constexpr int kCellHeight = 60;
constexpr int kMargin = 10;
constexpr int kBoardX = 190;
constexpr int kBoardY = 15;

// The express game menu; its own buttons show pictures of the section "toolbar".
inline std::string expressMenu(const std::string& hintText = "%i") {
    const auto button = [](int id, const char* name, int x, const char* image,
                           const char* section) {
        return "<Button id=\"" + std::to_string(id) + "\" name=\"" + name + "\" x=\"" +
               std::to_string(x) + "\" y=\"10\" image=\"" + image + "\" section=\"" + section +
               "\"/>";
    };
    return "<GameMenu id=\"GAMEMENU_EXPRESS\" x=\"0\" y=\"0\" width=\"800\" height=\"40\">"
           "<Vector id=\"components\">" +
           button(1, "MENU_SWITCH", 700, "BUTTON", "dialogs") +
           button(2, "PAUSE_BUTTON", 100, "BUTTON", "dialogs") +
           button(3, "SHOWIMAGE_BUTTON", 200, "MENU_SHOWIMAGE", "toolbar") +
           button(4, "HINT_BUTTON", 300, "MENU_HINT", "toolbar") +
           "<Label id=\"5\" name=\"HINT_LABEL\" x=\"350\" y=\"10\" width=\"40\" height=\"20\" "
           "text=\"" +
           hintText +
           "\"/><Label id=\"6\" name=\"NOMOREHINTS_LABEL\" x=\"400\" y=\"10\" width=\"100\" "
           "height=\"20\" text=\"No more hints\"/>"
           "</Vector><MenuPanel id=\"MENUPANEL\" x=\"600\" y=\"40\" width=\"200\" height=\"120\">"
           "<Vector id=\"components\">" +
           button(1, "HELPBUTTON", 20, "BUTTON", "dialogs") +
           button(2, "SETTINGS_BUTTON", 60, "BUTTON", "dialogs") +
           button(3, "EXIT_BUTTON", 100, "BUTTON", "dialogs") + "</Vector></MenuPanel></GameMenu>";
}

class ExpressScreenFixture : public playtest::PlayScreenFixture {
protected:
    static constexpr const char* kExpressPicture = "EXPRESS_TEST";
    static constexpr const char* kExpressData = "express_test";

    void SetUp() override {
        PlayScreenFixture::SetUp();
        context->playMode = GameContext::kNotPlaying;
        addPicture(kExpressPicture, PuzzleScreen::kManualSection, 420, 300, 0xFF336699u, false);
        addPicture(std::string(kExpressPicture) + "_MASK", PuzzleScreen::kManualSection, 420, 300,
                   0xFF000000u, false);
        addPicture(ExpressPuzzleScreen::kHandImage, "defaultSection", 96, 180, 0xFFAA7744u, false);
        // The frame's corners and edges, each in a colour of its own.
        const char* corners[] = {"EXPRESS_BORDER_L_UP", "EXPRESS_BORDER_R_UP",
                                 "EXPRESS_BORDER_L_DOWN", "EXPRESS_BORDER_R_DOWN"};
        for (int i = 0; i < 4; ++i) {
            addPicture(corners[i], "defaultSection", 50, 50, 0xFF100000u * (i + 1), false);
        }
        addPicture("EXPRESS_BORDER_MID_UP", "defaultSection", 1, 50, 0xFF00A000u, false);
        addPicture("EXPRESS_BORDER_MID_DOWN", "defaultSection", 1, 50, 0xFF00B000u, false);
        addPicture("EXPRESS_BORDER_MID_L", "defaultSection", 50, 1, 0xFF0000C0u, false);
        addPicture("EXPRESS_BORDER_MID_R", "defaultSection", 50, 1, 0xFF0000D0u, false);
        // The loader thread never runs: nothing of "toolbar" is loaded unless asked for.
        for (const char* name : {"MENU_SHOWIMAGE", "MENU_HINT", "TOOLBAR_CLOCK_NUMBERS",
                                 "TOOLBAR_CLOCK_BACK", "TOOLBAR_CLOCK_LINE"}) {
            addPicture(name, ExpressPuzzleScreen::kToolbarSection, 20, 20, 0xFF202020u, false);
        }
        useDialogs(playtest::playDialogs() + expressMenu());
        express = new ExpressPuzzleScreen();
        manager->registerScene("PEXPRESS_SCREEN", express);
        expressPuzzle = playtest::makePuzzle(12, 2, kExpressPicture, kExpressData);
    }

    // What the puzzle dialogs do before the cut: options, background, start, grid.
    void prepareExpress(bool rotation = false) {
        express->puzzle = expressPuzzle.get();
        express->options.pieceSize = 4;
        express->options.pieceShape = 5;
        express->options.rotation = rotation;
        express->loadBackground();
        express->startPuzzle();
        express->setGridFromPieceSize();
    }

    // The piece generator cuts the puzzle on the challenge screen, as the puzzle dialogs start
    // it, from its save game when there is one; then the express screen is asked for and shows
    // its start dialog.
    void cutPuzzle() {
        auto* generator =
            asPieceGenerator(modeScreen->getOrCreateComponent(PieceGenerator::kDefinition, true));
        ASSERT_NE(generator, nullptr);
        modeScreen->addComponent(generator);
        generator->setScreen(express);
        generator->initExpress();
        ASSERT_GT(framesUntil([this] { return manager->getCurrentScene() == express; }, 200), 0);
    }

    // The start dialog's OK, until the pieces have dropped in.
    void pressStart() {
        click(startButton());
        closeDialogs();
        framesUntil([this] { return !express->dropIn().isRunning(); }, 100);
    }

    // A new express puzzle, cut and in play.
    void startNewPuzzle(bool rotation = false) {
        prepareExpress(rotation);
        cutPuzzle();
        pressStart();
    }

    // A save game of this puzzle (seed 1234): `placed` near their places (the restore lays
    // them there), every other piece below the screen, and `row`.
    static SavedExpressGame savedGame(const std::vector<int>& placed, const std::vector<int>& row,
                                      int hintsLeft = 3) {
        SavedExpressGame save;
        save.options.pieceSize = 4;
        save.options.pieceShape = 5;
        save.options.seed = 1234;
        setGridFromPieceSize(save.options);
        save.hintsLeft = hintsLeft;
        for (int id = 0; id < kPieces; ++id) {
            save.groups.push_back({0, 0, 610, false, {id, 0, 0, false}});
        }
        for (int id : placed) {
            save.groups[id].x = kBoardX + (id % kColumns) * kCellWidth;
            save.groups[id].y = kBoardY + (id / kColumns) * kCellHeight;
        }
        save.placedPieces = placed;
        save.rowPieces = row;
        return save;
    }
    // Every piece but `loose`.
    static std::vector<int> allPiecesBut(const std::vector<int>& loose) {
        std::vector<int> ids;
        for (int id = 0; id < kPieces; ++id) {
            if (std::find(loose.begin(), loose.end(), id) == loose.end()) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // The puzzle continued from `save`, in play.
    void continuePuzzle(const SavedExpressGame& save) {
        prepareExpress(save.options.rotation);
        ASSERT_TRUE(writeExpressSaveGame(express->getSaveFile(), express->saveGamePath, save));
        cutPuzzle();
        pressStart();
    }
    // Back to the challenge screen, which resets the express screen.
    void leavePuzzle() {
        manager->setNextScene(modeScreen);
        frames(2);
    }

    GameNode* startButton() {
        auto* dialog = asDialog(express->getComponent(PuzzleScreen::kStartDialog));
        return dialog ? dialog->findComponent(PuzzleScreen::kOkButton) : nullptr;
    }

    PieceGroup& groupOf(int id) { return *express->groupOfPiece(id); }
    // Where the piece's cell has its middle on the screen now.
    int cellMiddleX(int id) {
        const Piece& piece = *groupOf(id).getFirstPiece();
        return piece.getAbsoluteX() + piece.rotatedCellRect().centerX();
    }
    int cellMiddleY(int id) {
        const Piece& piece = *groupOf(id).getFirstPiece();
        return piece.getAbsoluteY() + piece.rotatedCellRect().centerY();
    }
    // Where the middle of the piece's cell lies on the screen when the piece is on its place.
    static int homeMiddleX(int id) { return kBoardX + (id % kColumns) * kCellWidth + 35; }
    static int homeMiddleY(int id) {
        return playtest::kMenuHeight + kBoardY + (id / kColumns) * kCellHeight + 30;
    }
    // The piece's image corner on the table.
    int tableX(int id) { return groupOf(id).getX() + groupOf(id).getFirstPiece()->getX(); }
    int tableY(int id) { return groupOf(id).getY() + groupOf(id).getFirstPiece()->getY(); }
    // The corner of the piece's cell, as turned now, on the table.
    int cellLeft(int id) { return tableX(id) + groupOf(id).getFirstPiece()->rotatedCellRect().x; }
    int cellTop(int id) { return tableY(id) + groupOf(id).getFirstPiece()->rotatedCellRect().y; }

    void mouseDown(int x, int y, bool doubleClick = false) {
        messages->broadcast(doubleClick ? platform::WM_LBUTTONDBLCLK : platform::WM_LBUTTONDOWN, 1,
                            scenetest::pointAt(x, y));
        frames(1);
    }
    void mouseUp(int x, int y) {
        messages->broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(x, y));
        frames(1);
    }
    void mouseMove(int x, int y) {
        messages->broadcast(platform::WM_MOUSEMOVE, 1, scenetest::pointAt(x, y));
        frames(1);
    }
    // A short press on the piece's middle: it takes the piece up.
    void clickPiece(int id) {
        mouseDown(cellMiddleX(id), cellMiddleY(id));
        mouseUp(cellMiddleX(id), cellMiddleY(id));
    }
    // A press on the piece that lasts `heldMs`, moving its cell's middle by (dx, dy) before
    // the button comes up.
    void dragPiece(int id, int dx, int dy, int heldMs = 300) {
        const int x = cellMiddleX(id);
        const int y = cellMiddleY(id);
        mouseDown(x, y);
        mouseMove(x + dx, y + dy);
        frames(heldMs / 16);
        mouseUp(x + dx, y + dy);
    }
    // A drag of the piece that ends with its cell's middle (dx, dy) off its place.
    void dragToPlace(int id, int dx = 0, int dy = 0) {
        dragPiece(id, homeMiddleX(id) + dx - cellMiddleX(id),
                  homeMiddleY(id) + dy - cellMiddleY(id));
    }
    // Right clicks on the piece until it stands upright; each turn takes 110 ms.
    void turnUpright(int id) {
        const int x = cellMiddleX(id);
        const int y = cellMiddleY(id);
        while (groupOf(id).getRotation() != 0) {
            messages->broadcast(platform::WM_RBUTTONDOWN, 2, scenetest::pointAt(x, y));
            frames(10);
        }
    }
    // Long enough for every slide of the row and the hand.
    void settle() { frames(40); }

    GameNode* expressMenuButton(const char* name) {
        return express->getGameMenu() ? express->getGameMenu()->findComponent(name) : nullptr;
    }
    bool buttonEnabled(const char* name) {
        auto* button = static_cast<Button*>(expressMenuButton(name));
        return button && button->isButtonEnabled();
    }
    Label* menuLabel(const char* name) { return static_cast<Label*>(expressMenuButton(name)); }

    ExpressPuzzleScreen* express = nullptr;
    Holder<Puzzle> expressPuzzle;
};

} // namespace expresstest
