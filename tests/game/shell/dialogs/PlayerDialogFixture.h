/*
 * Sets up a title screen, a player manager and both player dialogs for tests that work them
 * through mouse and key messages. SetUp registers pictures and definitions before the screen is
 * shown, and a hook stores each greeting in a static list for the tests to read. Click points are
 * absolute screen coordinates, so they fit a dialog only once it stands at its defined place.
 */
#pragma once

// The player dialogs on a stand-in title screen: a game screen registered as the title screen,
// with a collection button, whose greetings are recorded; players kept in the scratch folder.

#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "game/data/VantryPlayer.h"
#include "game/shell/ShellClasses.h"
#include "game/shell/dialogs/DialogNewPlayer.h"
#include "game/shell/dialogs/DialogPlayers.h"
#include "game/shell/dialogs/TitleScreenLink.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"
#include "tests/game/jigsaw/support/DialogInput.h"

#include <string>
#include <vector>

namespace shelltest {

// The new-player dialog at (250, 200) with its name field at (270, 240) and OK at (360, 320);
// the players dialog at (200, 100) with name button i at (220, 140 + 40 i), 200 x 30, and ADD,
// REMOVE and OK at x 220, 340 and 460, y 360, 80 x 30 each.
inline const char* const kPlayerDialogs = R"(
    <DialogNewPlayer id="DIALOGNEWPLAYER" x="250" y="200" width="300" height="200">
        <Vector id="components">
            <InputLabel id="1" name="INPUTNAME" x="20" y="40" width="260" height="34" maxlength="12">
                <Label id="label"/>
            </InputLabel>
            <Button id="2" name="OK_BUTTON" x="110" y="120" image="BUTTON" section="t"/>
        </Vector>
    </DialogNewPlayer>
    <DialogPlayers id="DIALOGPLAYERS" x="200" y="100" width="400" height="400">
        <Vector id="components">
            <TextButton id="1" name="BUTTON_NAME0" x="20" y="40" width="200" height="30"><Label id="label"/></TextButton>
            <TextButton id="2" name="BUTTON_NAME1" x="20" y="80" width="200" height="30"><Label id="label"/></TextButton>
            <TextButton id="3" name="BUTTON_NAME2" x="20" y="120" width="200" height="30"><Label id="label"/></TextButton>
            <TextButton id="4" name="BUTTON_NAME3" x="20" y="160" width="200" height="30"><Label id="label"/></TextButton>
            <TextButton id="5" name="BUTTON_NAME4" x="20" y="200" width="200" height="30"><Label id="label"/></TextButton>
            <Button id="6" name="ADD_BUTTON" x="20" y="260" image="BUTTON" section="t"/>
            <Button id="7" name="REMOVE_BUTTON" x="140" y="260" image="BUTTON" section="t"/>
            <Button id="8" name="OK_BUTTON" x="260" y="260" image="BUTTON" section="t"/>
        </Vector>
    </DialogPlayers>)";

class PlayerDialogFixture : public jigsawtest::GameScreenFixture {
protected:
    // Points to click, each inside its target: OK of the new-player dialog is at 360 + 80/2 = 400
    // across and 320 + 30/2 = 335 down. They follow from the definitions above and must change
    // with them.
    static constexpr int kNameFieldX = 300;
    static constexpr int kNameFieldY = 255;
    static constexpr int kNewPlayerOkX = 400;
    static constexpr int kNewPlayerOkY = 335;
    static constexpr int kNameButtonX = 320;
    static constexpr int kAddX = 260;
    static constexpr int kRemoveX = 380;
    static constexpr int kPlayersOkX = 500;
    static constexpr int kPlayersButtonsY = 375;

    // The middle of a 30-pixel button: index 2 gives 155 + 80 = 235, within 220 to 250.
    static int nameButtonY(int index) { return 155 + 40 * index; }

    void SetUp() override {
        GameScreenFixture::SetUp();
        registerShellClasses();
        addPicture(DialogVantry::kHandImage, DialogVantry::kHandSection, 20, 40);
        // A strip of four frames, 120 / 4 = 30 pixels high each, which is why the buttons measure
        // 80 x 30 on the screen.
        addPicture("BUTTON", "t", 80, 120);
        addPicture(DialogNewPlayer::kFieldImage, DialogNewPlayer::kFieldSection, 260, 34);
        useDialogs(kPlayerDialogs);
        PlayerManager::create();
        // The list is static and outlives each fixture, so greetings from an earlier test are
        // dropped.
        welcomes().clear();
        setWelcomeHook(&recordWelcome);
        title = showScreen(kTitleScreenName);
        // At (600, 500), just where the 400 x 400 players dialog at (200, 100) ends, so that none
        // of the click points lands on it.
        collectionButton = new Button(600, 500, findImageResource("BUTTON", "t"), nullptr, nullptr);
        collectionButton->setName(kTitleCollectionButton);
        title->add(collectionButton.get());
    }
    void TearDown() override {
        // The hook goes first so that nothing torn down after it can still record a greeting; the
        // button and the players are let go while the base fixture still stands.
        setWelcomeHook(nullptr);
        collectionButton.reset();
        PlayerManager::releaseInstance();
        GameScreenFixture::TearDown();
    }

    // Looks the manager up at each call, so a test may create another one midway. One must exist,
    // as the pointer is not checked.
    static PlayerManager& players() { return *PlayerManager::get(); }

    // Players of these names, in this order, the one at `current` current.
    static void addPlayers(const std::vector<std::string>& names, int current = 0) {
        for (const std::string& name : names) {
            players().addPlayer(new VantryPlayer(name));
        }
        // at() throws for an index outside names, and with an empty list even the default 0 is
        // outside.
        players().selectPlayer(names.at(static_cast<std::size_t>(current)));
    }

    static std::vector<std::string> playerNames() {
        std::vector<std::string> names;
        for (const auto& player : players().players()) {
            names.push_back(player->name());
        }
        return names;
    }

    static std::string currentName() {
        const Player* current = players().getCurrentPlayer();
        return current ? current->name() : "(none)";
    }

    void clickAndRun(int x, int y, int frameCount = 1) {
        jigsawtest::click(*messages, x, y);
        frames(frameCount);
    }

    // The players dialog shown and slid in to its place.
    DialogPlayers* openPlayers() {
        DialogPlayers* dialog = DialogPlayers::show(*title);
        EXPECT_NE(dialog, nullptr);
        // Time for the slide to end, since the click points match the dialog's final place.
        frames(25);
        return dialog;
    }

    // The greetings the title screen was asked for, in order.
    static std::vector<std::u16string>& welcomes() {
        // Static because recordWelcome, a static function, has no fixture object to store into.
        static std::vector<std::u16string> greeted;
        return greeted;
    }

    MainPuzzleScreen* title = nullptr;
    Holder<Button> collectionButton;

private:
    static void recordWelcome(Scene& titleScreen, const std::u16string& name) {
        // The greeting must go to the scene registered as the title screen and to no other.
        EXPECT_EQ(&titleScreen, SceneManager::get()->getScene(kTitleScreenName));
        welcomes().push_back(name);
    }
};

} // namespace shelltest
