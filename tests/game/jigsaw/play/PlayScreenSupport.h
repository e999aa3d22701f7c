#pragma once

// A play screen to test the shared base with: a small mode of its own (a table under a
// background, the game menu, a clock, pieces faded out while paused), on a running game
// screen with a current player, the game's context and the dialogs of the play screens.

#include "framework/core/config/ConfigValue.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/controls/Button.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/pieces/CutLayout.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/savegame/SaveGamePath.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/SelectionRect.h"
#include "game/jigsaw/widgets/TitleBar.h"
#include "game/jigsaw/widgets/ToolbarClock.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"
#include "tests/game/jigsaw/pieces/PieceTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace playtest {

constexpr const char* kMenuDefinition = "GAMEMENU_TEST";
constexpr int kMenuHeight = 40;

// The least a play mode does: what the base leaves to the classic and express screens.
class TestPuzzleScreen : public PuzzleScreen {
public:
    void startPuzzle() override {
        if (theGameContext) {
            theGameContext->playMode = playMode;
        }
        inputBlocked = true;
        tableLayer = new GameNode();
        if (backgroundSprite) {
            backgroundSprite->addChild(tableLayer.get());
        }
        selectionRect = new SelectionRect();
        getRootNode()->addChild(selectionRect.get());
        loadMaskAndPicture();
        toolbarClock = new ToolbarClock(590, 9);
        if (gameMenu) {
            gameMenu->addChild(toolbarClock.get());
        }
        if (PlayerManager* manager = PlayerManager::get(); manager && puzzle) {
            saveGamePath = currentSaveGameFilePath(*manager, puzzle->dataFile);
        }
        for (Holder<GameNode>& drawer : drawers) {
            drawer = new GameNode();
            tableLayer->addChild(drawer.get());
        }
        inputBlocked = false;
        ++starts;
    }
    void setBackground(PixelBuffer* image, PixelBuffer* menuImage, int offsetX,
                       int offsetY) override {
        if (!backgroundSprite) {
            backgroundSprite = new Sprite(0, 0, image);
            getRootNode()->addChild(backgroundSprite.get());
            createGameMenu(kMenuDefinition);
        }
        backgroundSprite->setImage(image);
        backgroundSprite->setY(menuImage ? menuImage->getHeight() : 0);
        topLimit = backgroundSprite->getY();
        backgroundX = backgroundSprite->getX();
        boardOffsetX = offsetX;
        boardOffsetY = offsetY;
        if (gameMenu) {
            gameMenu->setBackground(menuImage);
            if (!containsComponent(gameMenu.get())) {
                addComponent(gameMenu.get());
            }
        }
        backgrounds.emplace_back(image, menuImage);
    }
    void setPaused(bool nowPaused, bool immediate) override {
        closeMenuPanel();
        if (nowPaused == paused) {
            return;
        }
        pauses.emplace_back(nowPaused, immediate);
        if (nowPaused) {
            dropHeldGroup();
            fadePiecesOut(immediate);
            if (toolbarClock) {
                toolbarClock->pause();
            }
        } else {
            fadePiecesIn(immediate);
            if (toolbarClock) {
                toolbarClock->resume();
            }
        }
        paused = nowPaused;
    }
    bool isPuzzleComplete() override {
        for (const Holder<PieceGroup>& group : groups) {
            if (static_cast<int>(group->getPieces().size()) == options.columns * options.rows) {
                return true;
            }
        }
        return false;
    }
    void writeSaveGame() override { ++saves; }
    void onPuzzleComplete(int /*delayMs*/) override {
        recordCompletion();
        inputBlocked = true;
        playFinishAnimation();
    }
    void leave() override {
        PuzzleScreen::leave();
        resetPuzzle();
    }
    void resetPuzzle() override {
        PuzzleScreen::resetPuzzle();
        for (Holder<GameNode>& drawer : drawers) {
            drawer.reset();
        }
        hooks.clear();
    }

    // What the generator asks of the modes, logged.
    void scatterGroups() override { hooks.push_back("scatter"); }
    void placeStartPiece() override { hooks.push_back("start piece"); }
    void drawBoardFrame() override { hooks.push_back("board frame"); }
    void setRowCapacity() override { hooks.push_back("row capacity"); }
    void layOutRow() override { hooks.push_back("lay out row"); }
    void refreshHints() override { hooks.push_back("hints"); }
    bool dropPiece(PieceGroup* group) override {
        const Piece* piece = group ? group->getFirstPiece() : nullptr;
        hooks.push_back("drop " + std::to_string(piece ? piece->getId() : -1));
        return true;
    }
    GameNode* drawerNode(int drawer) override {
        return drawer >= 0 && drawer < 3 ? drawers[drawer].get() : nullptr;
    }
    void setShowAllPieces(bool showAll) override {
        hooks.push_back(std::string("show all ") + (showAll ? "on" : "off"));
    }
    void setHintsLeft(int hintsLeft) override {
        hooks.push_back("hints left " + std::to_string(hintsLeft));
    }
    void appendPlacedPiece(int pieceId) override {
        hooks.push_back("placed " + std::to_string(pieceId));
    }
    void appendRowPiece(int pieceId) override { hooks.push_back("row " + std::to_string(pieceId)); }

    // The protected state, for the tests' fixtures.
    using PuzzleScreen::enableMenuButton;
    void setTopLimit(int limit) { topLimit = limit; }
    void setPausedFlag(bool flag) { paused = flag; }
    void setInputBlocked(bool blocked) { inputBlocked = blocked; }

    int playMode = GameContext::kClassicPlay;
    int starts = 0;
    int saves = 0;
    std::vector<std::pair<bool, bool>> pauses; // (paused, immediate) of each change
    std::vector<std::pair<PixelBuffer*, PixelBuffer*>> backgrounds;
    std::vector<std::string> hooks;
    // Nodes standing in for the left, right and tools drawers, on the table.
    Holder<GameNode> drawers[3];
};

// The definitions the base opens by name, laid out anywhere; buttons are 40 x 16.
inline std::string playDialogs() {
    const auto button = [](int id, const char* name, int x, int y) {
        return "<Button id=\"" + std::to_string(id) + "\" name=\"" + name + "\" x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" image=\"BUTTON\" section=\"dialogs\"/>";
    };
    return std::string("<DialogSpecial id=\"DIALOGSTARTUPSETTINGS\" x=\"200\" y=\"150\" "
                       "width=\"400\" height=\"300\" instant=\"true\"><Vector id=\"components\">") +
           button(1, "OK_BUTTON", 180, 250) +
           "</Vector></DialogSpecial>"
           "<DialogSpecial id=\"DIALOGPAUSE\" x=\"300\" y=\"200\" width=\"200\" height=\"100\" "
           "instant=\"true\"><Vector id=\"components\">" +
           button(1, "OK_BUTTON", 80, 60) +
           "</Vector></DialogSpecial>"
           "<DialogHelp id=\"DIALOGHELP\" x=\"100\" y=\"100\" width=\"600\" height=\"400\">"
           "<Vector id=\"components\">" +
           button(1, "OK_BUTTON", 280, 350) +
           "</Vector></DialogHelp>"
           "<DialogSpecial id=\"DIALOGSETTINGS\" x=\"200\" y=\"100\" width=\"400\" "
           "height=\"400\" instant=\"true\"><Vector id=\"components\">" +
           button(1, "OK_BUTTON", 100, 350) + button(2, "CANCEL_BUTTON", 260, 350) +
           "</Vector></DialogSpecial>"
           "<DialogSpecial id=\"DIALOGQUITPUZZLE\" x=\"250\" y=\"200\" width=\"300\" "
           "height=\"200\" instant=\"true\"><Vector id=\"components\">" +
           button(1, "DIALOG_YES_BUTTON", 60, 150) + button(2, "DIALOG_NO_BUTTON", 200, 150) +
           "</Vector></DialogSpecial>"
           "<DialogSpecial id=\"DIALOGFINISHED\" x=\"250\" y=\"200\" width=\"300\" "
           "height=\"200\" instant=\"true\"><Vector id=\"components\">" +
           button(1, "OK_BUTTON", 130, 150) +
           "<Label id=\"2\" name=\"FINISHED_TEXT\" x=\"20\" y=\"40\" width=\"260\" height=\"30\" "
           "text=\"Solved in %d%d:%d%d\"/></Vector></DialogSpecial>"
           "<GameMenu id=\"GAMEMENU_TEST\" x=\"0\" y=\"0\" width=\"800\" height=\"40\">"
           "<Vector id=\"components\">" +
           button(1, "MENU_SWITCH", 700, 10) + button(2, "PAUSE_BUTTON", 100, 10) +
           "</Vector><MenuPanel id=\"MENUPANEL\" x=\"600\" y=\"40\" width=\"200\" height=\"120\">"
           "<Vector id=\"components\">" +
           button(1, "HELPBUTTON", 20, 10) + button(2, "SETTINGS_BUTTON", 20, 40) +
           button(3, "EXIT_BUTTON", 20, 70) +
           "</Vector></MenuPanel></GameMenu>"
           "<PieceGenerator id=\"DIALOGLOADING\" x=\"220\" y=\"240\" width=\"360\" "
           "height=\"120\"><Vector id=\"components\"><Sprite id=\"1\" name=\"LOADINGBAR_OVER\" "
           "x=\"30\" y=\"68\" width=\"300\" height=\"20\"/></Vector></PieceGenerator>"
           "<ArrowHelp id=\"DIALOGARROWHELP_PREVIEW\" x=\"100\" y=\"100\" width=\"200\" "
           "height=\"80\" trayid=\"1\"><Vector id=\"components\">"
           "<Sprite id=\"1\" name=\"ARROW\" x=\"-40\" y=\"-40\" width=\"40\" height=\"40\"/>"
           "</Vector></ArrowHelp>";
}

inline Holder<Puzzle> makePuzzle(int puzzleID, int categoryID, const std::string& imageFile,
                                 const std::string& dataFile) {
    Holder<ConfigNode> node(new ConfigNode("", "Puzzle"));
    const auto leaf = [&](const char* name, const std::string& value) {
        node->addChild(new ConfigLeaf(name, "", value));
    };
    leaf("puzzleID", std::to_string(puzzleID));
    leaf("categoryID", std::to_string(categoryID));
    leaf("imageFile", imageFile);
    leaf("dataFile", dataFile);
    leaf("puzzleType", "2");
    return Holder<Puzzle>(new Puzzle(*node));
}

// A running game with a current player, "Anna", and the game's context in the challenge: what
// every play screen's test stands on. The puzzle it plays and the mode screen it comes from are
// the deriving fixture's.
class ChallengePlayFixture : public jigsawtest::GameScreenFixture {
protected:
    static constexpr const char* kPicture = "PUZZLE_TEST";
    static constexpr const char* kDataFile = "test_puzzle";

    void SetUp() override {
        GameScreenFixture::SetUp();
        players = PlayerManager::create();
        player = new VantryPlayer("Anna");
        players->addPlayer(player);
        context = new GameContext(false);
        context->screenContext = GameContext::kChallengeContext;
    }
    void TearDown() override {
        context.reset();
        PlayerManager::releaseInstance();
        GameScreenFixture::TearDown();
    }

    PlayerManager* players = nullptr;
    VantryPlayer* player = nullptr;
    Holder<GameContext> context;
    MainPuzzleScreen* modeScreen = nullptr;
    Holder<Puzzle> puzzle;
};

// A running game screen ("CHALLENGE_SCREEN") with the play screen registered beside it, a
// current player, the game's context in the challenge, and the pictures the base loads: the
// default background (800 x 560) with its 800 x 40 menu bar, and the puzzle's 400 x 300
// picture with its mask.
class PlayScreenFixture : public ChallengePlayFixture {
protected:
    void SetUp() override {
        ChallengePlayFixture::SetUp();
        context->setTitleBar(new TitleBar(768, 0, false));
        addPicture("BUTTON", "dialogs", 40, 64);
        addPicture("CAT1_BACKGROUND", PuzzleScreen::kManualSection, 800, 560);
        addPicture("CAT1_BACKGROUND_MENU", PuzzleScreen::kManualSection, 800, kMenuHeight);
        addPicture(kPicture, PuzzleScreen::kManualSection, 400, 300, 0xFF336699u, false);
        addPicture(std::string(kPicture) + "_MASK", PuzzleScreen::kManualSection, 400, 300,
                   0xFF000000u, false);
        useDialogs(playDialogs());
        modeScreen = showScreen("CHALLENGE_SCREEN");
        play = new TestPuzzleScreen();
        manager->registerScene("PCLASSIC_SCREEN", play);
        puzzle = makePuzzle(7, 1, kPicture, kDataFile);
    }

    // What the puzzle dialogs do before the cut: options, background, start, grid.
    void prepare(int pieceSize = 4) {
        play->puzzle = puzzle.get();
        play->options.pieceSize = pieceSize;
        play->options.pieceShape = kShapeKnob;
        play->loadBackground();
        play->startPuzzle();
        play->setGridFromPieceSize();
    }

    // A group of one square piece of `size` pixels, opaque all over, at (x, y) on the table.
    PieceGroup* addPiece(int id, int x, int y, int size = 40) {
        Holder<Piece> piece =
            piecetest::makePiece(id, size, size, {0, 0, size, size}, {0, 0, size, size});
        auto* group = new PieceGroup(0, 0, piece.get());
        play->addGroup(group);
        group->putDown(true);
        group->setX(x);
        group->setY(y);
        return group;
    }

    // What the generator does last: the puzzle is in play and the screen is asked for.
    void enterPlay() {
        play->beginPlay();
        manager->setNextScene(play);
        frames(1);
    }

    // The window loses or gets back the focus; the title bar hears it at once.
    void loseFocus() { messages->broadcast(platform::WM_KILLFOCUS, 0, 0); }
    void regainFocus() { messages->broadcast(platform::WM_SETFOCUS, 0, 0); }

    // The start dialog's OK: play begins.
    void pressStart() {
        click(component(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
        closeDialogs();
    }
    // Frames until the dialogs closing now have gone: a message is tugged down and pulled up
    // in 600 ms, a sliding dialog is pushed out by its hand.
    void closeDialogs() { frames(80); }

    // A press and release on the centre of a component of the current scene.
    void click(GameNode* component) {
        ASSERT_NE(component, nullptr);
        auto* sprite = static_cast<Sprite*>(component);
        const int x = sprite->getAbsoluteX() + sprite->getWidth() / 2;
        const int y = sprite->getAbsoluteY() + sprite->getHeight() / 2;
        messages->broadcast(platform::WM_LBUTTONDOWN, 1, scenetest::pointAt(x, y));
        messages->broadcast(platform::WM_LBUTTONUP, 0, scenetest::pointAt(x, y));
        frames(1);
    }
    GameNode* component(const std::string& dialog, const std::string& name) {
        auto* found = asDialog(play->getComponent(dialog));
        return found ? found->findComponent(name) : nullptr;
    }
    GameNode* menuButton(const std::string& name) {
        return play->getGameMenu() ? play->getGameMenu()->findComponent(name) : nullptr;
    }
    void openMenuPanel() {
        if (!play->getGameMenu()->isPanelOut()) {
            click(menuButton(GameMenu::kSwitchButton));
        }
    }

    TestPuzzleScreen* play = nullptr;
};

} // namespace playtest
