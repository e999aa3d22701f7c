/*
 * Builds the world in which the mode screens run under test and gives tests the means to drive it.
 * The string builders produce the game data as XML; SetUp loads it with pictures, texts and
 * dialogs and then creates the game context and the screens. A test adds its player and progress
 * before it calls `show`. Input goes in through `click` and `clickOn`, with a frame run afterwards
 * so that it is handled. Results are read from the screens themselves and from the two play
 * screens, which note how a puzzle was started instead of playing it.
 */
#pragma once

// The title, challenge and collection screens registered as the application registers them,
// with game data of the test's own, the pictures they show (plain boxes of their sizes), texts
// that name themselves, a current player and two recording play screens.
//
// The challenge has categories 0, 2 and 3: a category 1 is defined between them but refused on
// loading (its shape cannot be cut), so every later category stands one place before its id.
// The collection has ten groups, numbered 0 to 9, each of five puzzles, in two rows.

#include "framework/core/objects/TextConversion.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/scenes/SceneManager.h"
#include "game/data/GameDefinitions.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/SaveGamePath.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/TitleScreen.h"
#include "tests/game/jigsaw/support/DialogInput.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

// A play screen that records how the puzzle dialogs prepare it.
class RecordingPlayScreen : public PuzzleScreen {
public:
    // `mode` is what `startPuzzle` writes into the game context, so the two instances leave
    // different marks there: SetUp makes one for classic play and one for express.
    explicit RecordingPlayScreen(int mode)
        : mode_(mode) {}

    // The base version is not called, so nothing of its work happens; the start is recorded
    // instead. The options are copied, which keeps them as they were at this start even if they
    // change before the next one, while the puzzle is kept as a borrowed pointer.
    void startPuzzle() override {
        if (theGameContext) {
            theGameContext->playMode = mode_;
        }
        started.push_back(options);
        startedPuzzles.push_back(puzzle);
        // Runs last, so a callback already finds this start at the back of `started` and
        // `startedPuzzles`. The test for an unset callback matters because calling an empty
        // std::function throws.
        if (onStart) {
            onStart();
        }
    }
    void setBackground(PixelBuffer* image, PixelBuffer* menuImage, int offsetX,
                       int offsetY) override {
        // The base version is not called here either. The pictures are noted as pointers and not
        // kept alive, so compare them by address and do not count on their pixels later.
        backgrounds.push_back(Background{image, menuImage, offsetX, offsetY});
        boardOffsetX = offsetX;
        boardOffsetY = offsetY;
    }
    void resetPuzzle() override {
        ++resets;
        PuzzleScreen::resetPuzzle();
    }
    bool isPuzzleComplete() override { return false; }

    struct Background {
        PixelBuffer* image;
        PixelBuffer* menuImage;
        int offsetX;
        int offsetY;
    };
    std::vector<PuzzleOptions> started;
    std::vector<Puzzle*> startedPuzzles;
    std::vector<Background> backgrounds;
    int resets = 0;
    std::function<void()> onStart;

private:
    int mode_;
};

// A category (or group) of five puzzles numbered from 5 x `number`, each at the game's places.
inline std::string fivePuzzles(int number, const std::string& prefix) {
    // Three places in an upper row and two centred beneath the gaps between them, in the order of
    // `i`, so thumbnail 3 is the first of the lower row.
    static const int kPlaces[5][2] = {{40, 75}, {250, 75}, {460, 75}, {145, 240}, {355, 240}};
    std::string xml = "<Vector id=\"puzzles\">";
    for (int i = 0; i < 5; ++i) {
        // Ids run on from one category to the next: for `number` 2 and `i` 2 the id is 2 * 5 + 2 =
        // 12, and with prefix C the picture is C12 and the save file Csave12. The prefix keeps the
        // challenge's names apart from the collection's, whose ids cover the same numbers.
        const std::string id = std::to_string(number * 5 + i);
        xml += "<Puzzle puzzleID=\"" + id + "\" categoryID=\"" + std::to_string(number) +
               "\" btX=\"" + std::to_string(kPlaces[i][0]) + "\" btY=\"" +
               std::to_string(kPlaces[i][1]) + "\" imageFile=\"" + prefix + id + "\" dataFile=\"" +
               prefix + "save" + id + "\" puzzleType=\"2\"/>";
    }
    return xml + "</Vector>";
}

inline std::string challengeCategory(int id, int level, int x, int y, int shape = 5, int type = 2) {
    return "<Category levelID=\"" + std::to_string(level) + "\" categoryID=\"" +
           std::to_string(id) + "\" btX=\"" + std::to_string(x) + "\" btY=\"" + std::to_string(y) +
           "\" btWidth=\"110\" btHeight=\"75\" screenName=\"Category " + std::to_string(id) +
           "\" pieceSize=\"3\" pieceShape=\"" + std::to_string(shape) + "\" puzzleType=\"" +
           std::to_string(type) + "\" rotation=\"true\" dummyPieces=\"true\" " +
           "thumbFile=\"TILE\" selectBackgroundFile=\"SELECT\" backgroundFile=\"CAT_BG" +
           std::to_string(id) + "\" offsetX=\"30\" offsetY=\"40\">" + fivePuzzles(id, "C") +
           "</Category>";
}

inline std::string testGameData() {
    std::string xml =
        "<root><Challenge id=\"challenge\" cancelButtonX=\"20\" cancelButtonY=\"530\" "
        "helpButtonX=\"720\" helpButtonY=\"530\"><Vector id=\"categories\">";
    xml += challengeCategory(0, 0, 52, 200);
    xml += challengeCategory(1, 1, 191, 130, 3); // refused: no such shape
    // The shape is written out, though it equals the default, to reach the last argument: type 1,
    // which sets this category apart from the others.
    xml += challengeCategory(2, 1, 191, 280, 5, 1);
    xml += challengeCategory(3, 2, 330, 80, 2);
    xml += "</Vector></Challenge><Collection id=\"Collection\" cancelButtonX=\"20\" "
           "cancelButtonY=\"530\" helpButtonX=\"720\" helpButtonY=\"530\">"
           "<Vector id=\"collectiongroups\">";
    // Five groups to a row: group 7 has column 7 % 5 = 2 and row 7 / 5 = 1, so its tile stands at
    // 40 + 240 = 280 and 110 + 100 = 210.
    for (int group = 0; group < 10; ++group) {
        xml += "<CollectionGroup collectionGroupID=\"" + std::to_string(group) + "\" btX=\"" +
               std::to_string(40 + 120 * (group % 5)) + "\" btY=\"" +
               std::to_string(110 + 100 * (group / 5)) + "\" screenName=\"Group " +
               std::to_string(group) + "\" thumbFile=\"TILE\" selectBackgroundFile=\"SELECT\" " +
               "offsetX=\"60\" offsetY=\"70\">" + fivePuzzles(group, "G") + "</CollectionGroup>";
    }
    return xml + "</Vector></Collection></root>";
}

// The dialogs the screens open, each at once where it is defined.
inline const char* const kModeScreenDialogs = R"(
    <TitleScreen id="SCREEN_TITLE" x="0" y="0" width="800" height="600">
        <Vector id="components">
            <Label id="1" name="LABEL_WELKOM" x="100" y="100" text=""/>
            <Button id="2" name="BUTTON_CHANGENAME" x="100" y="130" visible="false" image="BUTTON" section="titleSection"/>
            <Button id="3" name="BUTTON_CHALLENGE" x="300" y="200" image="BUTTON" section="titleSection"/>
            <SpecialButton id="4" name="BUTTON_COLLECTION" x="300" y="250" image="BUTTON" section="titleSection"/>
            <Button id="5" name="BUTTON_OPTIONS" x="300" y="300" image="BUTTON" section="titleSection"/>
            <Button id="6" name="BUTTON_HELP" x="300" y="350" image="BUTTON" section="titleSection"/>
            <Button id="7" name="BUTTON_QUIT" x="300" y="400" image="BUTTON" section="titleSection"/>
        </Vector>
    </TitleScreen>
    <DialogSpecial id="DIALOGLOCKEDBUTTON" x="250" y="200" width="300" height="200" instant="true">
        <Vector id="components">
            <Label id="1" name="CATEGORY_TEXT" x="20" y="20" text="[defined]"/>
            <Button id="2" name="OK_BUTTON" x="130" y="150" image="BUTTON" section="titleSection"/>
        </Vector>
    </DialogSpecial>
    <DialogSpecial id="DIALOGCATEGORYFINISHED" x="250" y="200" width="300" height="200" instant="true">
        <Vector id="components">
            <Button id="1" name="OK_BUTTON" x="130" y="150" image="BUTTON" section="titleSection"/>
        </Vector>
    </DialogSpecial>
    <DialogSpecial id="DIALOGCHALLENGEHELP" x="250" y="200" width="300" height="200" instant="true"/>
    <DialogSpecial id="DIALOGCOLLECTIONHELP" x="250" y="200" width="300" height="200" instant="true"/>
    <DialogYesNo id="DIALOGBOOKMARK" x="200" y="160" width="400" height="270">
        <Vector id="components">
            <Button id="1" name="DIALOG_YES_BUTTON" x="65" y="190" image="BUTTON" section="titleSection"/>
            <Button id="2" name="DIALOG_NO_BUTTON" x="215" y="190" image="BUTTON" section="titleSection"/>
        </Vector>
    </DialogYesNo>
    <DialogYesNo id="DIALOGCONTINUEGAME" x="200" y="160" width="400" height="270">
        <Vector id="components">
            <Button id="1" name="DIALOG_YES_BUTTON" x="65" y="190" image="BUTTON" section="titleSection"/>
            <Button id="2" name="DIALOG_NO_BUTTON" x="215" y="190" image="BUTTON" section="titleSection"/>
        </Vector>
    </DialogYesNo>
    <Dialog id="DIALOGLOADING" x="200" y="250" width="400" height="100"/>
    <DialogPuzzleSelect id="DIALOGPUZZLESELECT" x="70" y="70" width="660" height="460" usebuffer="true">
        <Vector id="components">
            <Label id="1" name="TITLE" x="40" y="27" text=""/>
            <Button id="2" name="OK_BUTTON" x="270" y="392" image="BUTTON" section="titleSection"/>
        </Vector>
    </DialogPuzzleSelect>
    <DialogPuzzleSelectCollection id="DIALOGPUZZLESELECTCOLLECTION" x="70" y="70" width="660" height="460" usebuffer="true">
        <Vector id="components">
            <Label id="1" name="TITLE" x="40" y="27" text=""/>
            <Button id="2" name="OK_BUTTON" x="270" y="392" image="BUTTON" section="titleSection"/>
        </Vector>
    </DialogPuzzleSelectCollection>)";

// SetUp registers the challenge and collection screens, but the title screen is merely defined in
// `kModeScreenDialogs`; a test that wants it makes it from that definition and registers it
// itself.
class ModeScreenFixture : public ShellScreenFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, since `manager` and the helpers used below are its own.
        // Data and dialogs are then loaded before the screens that show them are constructed.
        ShellScreenFixture::SetUp();
        addPictures();
        nameTexts();
        makeDefinitions(testGameData());
        // SetUp runs after construction, so this virtual call reaches the override of the derived
        // test class; from a constructor it would give the empty default.
        useDialogs(std::string(kModeScreenDialogs) + extraDialogs());
        context = new GameContext(false);
        classic = new RecordingPlayScreen(GameContext::kClassicPlay);
        express = new RecordingPlayScreen(GameContext::kExpressPlay);
        manager->registerScene("PCLASSIC_SCREEN", classic);
        manager->registerScene("PEXPRESS_SCREEN", express);
        challenge = new ChallengeScreen();
        collection = new CollectionScreen();
        manager->registerScene(ChallengeScreen::kName, challenge);
        manager->registerScene(CollectionScreen::kName, collection);
    }
    void TearDown() override {
        context.reset();
        ShellScreenFixture::TearDown();
    }

    // More definitions for a test's own dialogs.
    virtual std::string extraDialogs() const { return {}; }

    void addPictures() {
        addPicture("BUTTON", "titleSection", 80, 80);
        for (const char* name : {TitleScreen::kBackgroundImage}) {
            addPicture(name, TitleScreen::kSection, 800, 600, 0xFF808080u, false);
        }
        addPicture(TitleScreen::kMouthImage, TitleScreen::kSection, 80, 108, 0xFF808080u, false);
        addPicture(TitleScreen::kGlowImage, TitleScreen::kSection, 90, 160, 0xFF808080u, false);
        addPicture(TitleScreen::kTailImage, TitleScreen::kSection, 70, 140, 0xFF808080u, false);
        addPicture(ChallengeScreen::kBackgroundImage, ChallengeScreen::kSection, 800, 600,
                   0xFF808080u, false);
        addPicture(ChallengeScreen::kBeamImage, ChallengeScreen::kSection, 158, 500, 0xFF808080u,
                   false);
        addPicture(ChallengeScreen::kCornerImage, ChallengeScreen::kSection, 196, 118, 0xFF808080u,
                   false);
        addPicture(CollectionScreen::kBackgroundImage, CollectionScreen::kSection, 800, 600,
                   0xFF808080u, false);
        addPicture(CollectionScreen::kTvStripImage, CollectionScreen::kSection, 176, 1320,
                   0xFF808080u, false);
        addPicture(CollectionScreen::kTvFlashImage, CollectionScreen::kSection, 176, 396,
                   0xFF808080u, false);
        addPicture(CollectionScreen::kCornerImage, CollectionScreen::kSection, 196, 118,
                   0xFF808080u, false);
        addPicture("TILE", "categoryImages", 110, 150);
        addPicture("THUMBS_BORDER", "categoryImages", 160, 484);
        for (const char* icon : {"ICON_FINISHED", "ICON_LAST", "ICON_SAVEGAME", "ICON_NUMBERS"}) {
            addPicture(icon, "icons", 36, 36);
        }
        addPicture("ICON_PUZZLE", "icons", 18, 36);
        addPicture("SCREEN_BACK", "defaultSection", 64, 192);
        addPicture("SCREEN_HELP", "defaultSection", 64, 192);
        // One name in ten sections: `SELECT` exists separately in category1 to category10,
        // numbered from 1 while the groups count from 0, so it takes the section as well as the
        // name to tell them apart.
        for (int number = 1; number <= 10; ++number) {
            addPicture("SELECT", "category" + std::to_string(number), 660, 460, 0xFF808080u, false);
        }
        // Puzzle pictures (small, as only their proportions matter) and the play tables.
        for (int id = 0; id < 50; ++id) {
            // Fifty ids serve the ten groups of five. The challenge needs fewer, as its last
            // category, 3, ends at 3 * 5 + 4 = 19.
            for (const char* prefix : {"C", "G"}) {
                addPicture(prefix + std::to_string(id), kManual, 64, 40, 0xFF336699u, false);
            }
        }
        // Number 3 gives four pictures: CAT_BG3 and CAT3_BACKGROUND, each with a _MENU strip.
        // Table and strip together, 560 + 40, fill the 600 rows of the screen.
        for (int number = 0; number <= 9; ++number) {
            for (const std::string& name : {"CAT_BG" + std::to_string(number),
                                            "CAT" + std::to_string(number) + "_BACKGROUND"}) {
                addPicture(name, kManual, 800, 560, 0xFF808080u, false);
                addPicture(name + "_MENU", kManual, 800, 40, 0xFF808080u, false);
            }
        }
    }

    static constexpr const char* kManual = "manual";

    // The path of the current player's save game of the puzzle saved under `dataFile`.
    static std::string savePath(const std::string& dataFile) {
        // The player manager is dereferenced, so it must exist by now, and the path depends on who
        // is current: add or switch players before asking for it.
        return currentSaveGameFilePath(*PlayerManager::get(), dataFile);
    }
    static void writeSaveBytes(const std::string& dataFile, const std::string& bytes) {
        writeWholeFile(savePath(dataFile), bytes);
    }
    // A classic save game of no groups, cut with `pieceSize` and `pieceShape`.
    static void writeClassicSave(const std::string& dataFile, int pieceSize, int pieceShape) {
        SavedClassicGame game;
        game.options.pieceSize = pieceSize;
        game.options.pieceShape = pieceShape;
        game.options.backgroundIndex = 3;
        BinaryFile file;
        ASSERT_TRUE(writeClassicSaveGame(file, savePath(dataFile), game));
    }

    // Each text a screen shows names its key.
    static void nameTexts() {
        for (const char* key :
             {"CAT_LOCKED_CHALLENGE", "CAT_FINISHED", "CAT_LOCKED", "CAT_LAST", "COLLECTION_LOCKED",
              "TOOLTIP_TITLESCREEN_COLLECTION", "TOOLTIP_COPYRIGHT", "TOOLTIP_SAVEGAME",
              "TOOLTIP_OPGELOST", "TOOLTIP_LAST_PLAYED", "CAT_PUZZLE_SAVE", "CAT_PUZZLE_LAST"}) {
            setText(key, u"[" + narrowToWide(key) + u"]");
        }
        for (int number = 0; number <= 9; ++number) {
            const std::string n = std::to_string(number);
            setText("CAT_" + n + "_BOX", u"[CAT_" + narrowToWide(n) + u"_BOX]");
            setText("LEVEL" + n, u"[LEVEL" + narrowToWide(n) + u"]");
        }
        // These four hold a place for a value that is filled in later, so they cannot simply name
        // their key: with the name Zoe the greeting reads "Welcome, Zoe!".
        setText("CAT_UNLOCKED", u"%s opens");
        setText("CHALLENGE_LEVEL", u"Level %d");
        setText("TITLESCREEN_WELKOM", u"Welcome, %s!");
        setText("CAT_PUZZLE_SOLVED", u"Solved %d times");
    }

    // Makes `screen` current through the next frames, entered as the scene manager enters it.
    void show(Scene* screen) {
        // One frame is enough for the screen to be current, but its entry animation may still run;
        // call `settle` before looking at final positions.
        manager->setNextScene(screen);
        frames(1);
    }
    // Long enough for every entry animation of these screens to end.
    void settle() { frames(60); }

    // One text per tile, in tile order. A tile without a tooltip gives an empty text and so keeps
    // its place in the list, which makes it look the same as a tile whose tooltip is empty.
    std::vector<std::u16string> tooltips(const std::vector<Holder<StateButton>>& tiles) const {
        std::vector<std::u16string> texts;
        for (const Holder<StateButton>& tile : tiles) {
            const std::u16string* text = tile->getTooltip();
            texts.push_back(text ? *text : u"");
        }
        return texts;
    }

    void click(int x, int y) {
        // The click goes into `messages`, and the frame after it lets the screen handle it. What
        // takes longer, such as a fade or an opening dialog, needs more frames from the caller.
        jigsawtest::click(*messages, x, y);
        frames(1);
    }
    // Aims at the centre in screen coordinates. The absolute position is needed for parts of a
    // dialog: the Yes button of the bookmark question is defined at 65, 190, but within a dialog
    // that stands at 200, 160.
    void clickOn(const Sprite& sprite) {
        click(sprite.getAbsoluteX() + sprite.getWidth() / 2,
              sprite.getAbsoluteY() + sprite.getHeight() / 2);
    }

    // Owned by the fixture. The screens below are plain pointers to objects handed to
    // `registerScene`, and the fixture does not delete them.
    Holder<GameContext> context;
    RecordingPlayScreen* classic = nullptr;
    RecordingPlayScreen* express = nullptr;
    ChallengeScreen* challenge = nullptr;
    CollectionScreen* collection = nullptr;
};

} // namespace shelltest
