/*
 * Works the dialog that lists the players by clicks at fixed screen points, and compares what its
 * buttons show with what the player manager holds. Selecting, adding and removing change the
 * manager and must show in the buttons, while OK greets the current player and sets whether the
 * title screen's collection button is enabled. ADD and REMOVE depend on the number of players, and
 * their handlers are also called directly to check the same limits.
 */
#include "game/shell/dialogs/DialogPlayers.h"

#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/text/InputLabel.h"
#include "framework/widgets/text/Label.h"
#include "tests/game/shell/dialogs/PlayerDialogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Texts = std::vector<std::u16string>;

class DialogPlayersTest : public shelltest::PlayerDialogFixture {
protected:
    // What the five name buttons show.
    static Texts shown(const DialogPlayers& dialog) {
        Texts texts;
        for (int i = 0; i < DialogPlayers::kNameButtonCount; ++i) {
            texts.push_back(dialog.getNameButton(i)->getLabel()->getText());
        }
        return texts;
    }
    // The name buttons in red: the current player's.
    static std::vector<int> red(const DialogPlayers& dialog) {
        // A list and not a single index, so that no red button, or two of them, would show up in a
        // comparison.
        std::vector<int> buttons;
        for (int i = 0; i < DialogPlayers::kNameButtonCount; ++i) {
            if (dialog.getNameButton(i)->getTextColor() == DialogPlayers::kCurrentPlayerColour) {
                buttons.push_back(i);
            }
        }
        return buttons;
    }
    static bool enabled(const DialogPlayers& dialog, const char* name) {
        return static_cast<Button*>(dialog.findComponent(name))->isButtonEnabled();
    }
};

TEST_F(DialogPlayersTest, TheButtonsShowThePlayersTheCurrentOneInRed) {
    struct Case {
        Names players;
        int current;
        Texts shown;
        std::vector<int> red;
        bool add;
        bool remove;
    };
    // REMOVE needs a second player and ADD a free button: with one player nothing can go, and with
    // five, one for each button, nothing can be added.
    const Case cases[] = {
        {{}, 0, {u"-", u"-", u"-", u"-", u"-"}, {}, true, false},
        {{"Ann"}, 0, {u"Ann", u"-", u"-", u"-", u"-"}, {0}, true, false},
        {{"Ann", "Bob", "Cy"}, 1, {u"Ann", u"Bob", u"Cy", u"-", u"-"}, {1}, true, true},
        {{"Ann", "Bob", "Cy", "Di", "Ed"},
         4,
         {u"Ann", u"Bob", u"Cy", u"Di", u"Ed"},
         {4},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players.size());
        // A fresh manager, as the players of the case before would otherwise still be there.
        PlayerManager::create();
        // addPlayers also selects a player, and with no names its at() would throw.
        if (!c.players.empty()) {
            addPlayers(c.players, c.current);
        }
        DialogPlayers* dialog = openPlayers();
        EXPECT_EQ(shown(*dialog), c.shown);
        EXPECT_EQ(red(*dialog), c.red);
        EXPECT_EQ(dialog->getSelectedIndex(), c.red.empty() ? -1 : c.red.front());
        EXPECT_EQ(enabled(*dialog, DialogPlayers::kAddButton), c.add);
        EXPECT_EQ(enabled(*dialog, DialogPlayers::kRemoveButton), c.remove);
        // The screen keeps a dialog after it closes, so it is discarded here and the next case
        // starts with a new one.
        title->discardComponent(DialogPlayers::kDefinitionId);
    }
}

// The buttons are told apart by their place, not by what they show: a player may well be
// called "-".
TEST_F(DialogPlayersTest, AClickOnANameMakesThatPlayerCurrentAtOnceAndAnEmptyButtonDoesNothing) {
    addPlayers({"Ann", "-", "Cy"}, 0);
    DialogPlayers* dialog = openPlayers();
    clickAndRun(kNameButtonX, nameButtonY(1));
    EXPECT_EQ(currentName(), "-");
    EXPECT_EQ(red(*dialog), std::vector<int>{1});
    EXPECT_EQ(dialog->getSelectedIndex(), 1);

    // Button 3 lies past the three players, at y 155 + 40 * 3 = 275. It shows the same "-" as the
    // player on button 1, yet the click must change nothing.
    clickAndRun(kNameButtonX, nameButtonY(3));
    EXPECT_EQ(currentName(), "-");
    EXPECT_EQ(red(*dialog), std::vector<int>{1});

    // And the player "-" can go.
    clickAndRun(kRemoveX, kPlayersButtonsY);
    EXPECT_EQ(playerNames(), (Names{"Ann", "Cy"}));
    EXPECT_EQ(shown(*dialog), (Texts{u"Ann", u"Cy", u"-", u"-", u"-"}));
}

TEST_F(DialogPlayersTest, RemovingTheCurrentFirstPlayerMakesTheNextOneCurrentFirst) {
    addPlayers({"Ann", "Bob", "Cy"}, 0);
    DialogPlayers* dialog = openPlayers();
    // Unless the file is there first, its absence after the removal would prove nothing.
    ASSERT_TRUE(std::filesystem::is_regular_file(scratch / "players/Ann.plr"));
    clickAndRun(kRemoveX, kPlayersButtonsY);
    EXPECT_EQ(playerNames(), (Names{"Bob", "Cy"}));
    EXPECT_EQ(currentName(), "Bob");
    EXPECT_EQ(shown(*dialog), (Texts{u"Bob", u"Cy", u"-", u"-", u"-"}));
    EXPECT_EQ(red(*dialog), std::vector<int>{0});
    EXPECT_FALSE(std::filesystem::exists(scratch / "players/Ann.plr"));

    // Down to one player, REMOVE is off and removes nothing.
    clickAndRun(kRemoveX, kPlayersButtonsY);
    EXPECT_EQ(playerNames(), Names{"Cy"});
    EXPECT_FALSE(enabled(*dialog, DialogPlayers::kRemoveButton));
    // Calls the handler past the disabled button, so the limit has to hold in the handler as well.
    DialogPlayers::onRemove(dialog, nullptr);
    EXPECT_EQ(playerNames(), Names{"Cy"});

    // The next start finds the same.
    PlayerManager::create()->loadPlayers();
    EXPECT_EQ(playerNames(), Names{"Cy"});
    EXPECT_EQ(currentName(), "Cy");
}

TEST_F(DialogPlayersTest, TheFifthPlayerAddedClosesAdd) {
    addPlayers({"Ann", "Bob", "Cy", "Di"}, 0);
    DialogPlayers* dialog = openPlayers();
    clickAndRun(kAddX, kPlayersButtonsY);
    auto* asking =
        static_cast<DialogNewPlayer*>(title->getComponent(DialogNewPlayer::kDefinitionId));
    ASSERT_NE(asking, nullptr);
    EXPECT_TRUE(title->containsComponent(asking));
    // Clears Ann, the current player's name, which the field offers at first.
    for (int i = 0; i < 3; ++i) {
        jigsawtest::pressKey(*messages, InputLabel::kBackspace);
    }
    jigsawtest::type(*messages, u"Ed");
    frames(1);
    clickAndRun(kNewPlayerOkX, kNewPlayerOkY);

    EXPECT_EQ(playerNames(), (Names{"Ann", "Bob", "Cy", "Di", "Ed"}));
    EXPECT_EQ(shown(*dialog), (Texts{u"Ann", u"Bob", u"Cy", u"Di", u"Ed"}));
    EXPECT_EQ(red(*dialog), std::vector<int>{4});
    EXPECT_FALSE(enabled(*dialog, DialogPlayers::kAddButton));

    // The screen may still keep the first dialog; once it is discarded, a null lookup shows that
    // onAdd made no new one.
    title->discardComponent(DialogNewPlayer::kDefinitionId);
    DialogPlayers::onAdd(dialog, nullptr);
    EXPECT_EQ(title->getComponent(DialogNewPlayer::kDefinitionId), nullptr) << "no sixth";
}

TEST_F(DialogPlayersTest, OkGreetsThePlayerAndOpensTheCollectionAfterTheFirstLevel) {
    struct Case {
        bool firstLevelFinished;
        bool allUnlocked;
        bool collection;
    };
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.firstLevelFinished << c.allUnlocked);
        PlayerManager::create();
        addPlayers({"Ann", "Bob"}, 0);
        auto* bob = static_cast<VantryPlayer*>(players().findPlayer("Bob"));
        // Set to the opposite of what is expected, so that an OK that leaves the button alone
        // fails in every case.
        collectionButton->setButtonEnabled(!c.collection);
        welcomes().clear();

        DialogPlayers* dialog = openPlayers();
        clickAndRun(kNameButtonX, nameButtonY(1));
        // Bob's progress changes after he has been selected, so OK must go by what it holds when
        // pressed. Either the first level finished or all levels unlocked is enough.
        bob->getProgress()->levelsFinished[0] = c.firstLevelFinished;
        bob->getProgress()->allLevelsUnlocked = c.allUnlocked;
        clickAndRun(kPlayersOkX, kPlayersButtonsY);
        EXPECT_EQ(welcomes(), std::vector<std::u16string>{u"Bob"});
        EXPECT_EQ(collectionButton->isButtonEnabled(), c.collection);
        EXPECT_TRUE(dialog->isClosing());
        // The closing dialog stays on the screen for some frames. It must be gone within 100, and
        // the next case needs it gone before it opens the dialog again.
        EXPECT_NE(framesUntil(
                      [&] { return !title->isComponentAdded(DialogPlayers::kDefinitionId); }, 100),
                  -1);
    }
}

} // namespace
