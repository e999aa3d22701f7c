/*
 * Types, clicks and presses Enter in the dialog that asks for a player's name, and checks the
 * players that result. Input is sent as messages and a frame is run after it before anything is
 * checked, so the helpers pair the two. Confirming a name adds or selects a player, greets it and
 * takes the dialog off the screen, though the title screen keeps the dialog for the next time.
 */
#include "game/shell/dialogs/DialogNewPlayer.h"

#include "framework/widgets/text/InputLabel.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "tests/game/shell/dialogs/PlayerDialogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using jigsawtest::pressKey;
using jigsawtest::type;

class DialogNewPlayerTest : public shelltest::PlayerDialogFixture {
protected:
    // A helper that returns a value cannot use ASSERT, so a null dialog is recorded as a failure
    // here and still returned.
    DialogNewPlayer* open() {
        DialogNewPlayer* dialog = DialogNewPlayer::show(*title);
        EXPECT_NE(dialog, nullptr);
        frames(1);
        return dialog;
    }

    Button* okButton(DialogNewPlayer& dialog) const {
        return static_cast<Button*>(dialog.findComponent(DialogNewPlayer::kOkButton));
    }

    void typeAndRun(const std::u16string& text) {
        type(*messages, text);
        frames(1);
    }
    void keyAndRun(int key) {
        pressKey(*messages, key);
        frames(1);
    }
};

TEST_F(DialogNewPlayerTest, TheFirstPlayerIsNamedWithOkOnlyForANameAndEnterIsOk) {
    DialogNewPlayer* dialog = open();
    InputLabel* field = dialog->getNameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getText(), u"");
    EXPECT_TRUE(field->isInputEnabled()) << "the name is typed at once";
    EXPECT_FALSE(okButton(*dialog)->isButtonEnabled());

    typeAndRun(u"A");
    EXPECT_TRUE(okButton(*dialog)->isButtonEnabled());
    keyAndRun(InputLabel::kBackspace);
    EXPECT_FALSE(okButton(*dialog)->isButtonEnabled());

    // Enter on no name makes no player and leaves the field taking the name.
    keyAndRun(InputLabel::kEnter);
    EXPECT_TRUE(players().players().empty());
    EXPECT_TRUE(title->containsComponent(dialog));
    typeAndRun(u"Ann");
    EXPECT_EQ(field->getText(), u"Ann");

    keyAndRun(InputLabel::kEnter);
    EXPECT_EQ(playerNames(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(currentName(), "Ann");
    EXPECT_EQ(welcomes(), std::vector<std::u16string>{u"Ann"});
    EXPECT_FALSE(title->containsComponent(dialog)) << "gone from the screen";
    EXPECT_EQ(title->getComponent(DialogNewPlayer::kDefinitionId), dialog) << "and kept";
    EXPECT_EQ(DialogNewPlayer::show(*title), dialog);
    EXPECT_EQ(field->getText(), u"Ann") << "with the name last typed";

    // The players file and the player's file are written.
    PlayerManager::create()->loadPlayers();
    // players() fetches the manager at each call, so these checks see the newly created one,
    // filled from disk and not from memory.
    EXPECT_EQ(playerNames(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(currentName(), "Ann");
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "players/Ann.plr"));
}

TEST_F(DialogNewPlayerTest, ANameTakenAlreadySelectsThatPlayerAndMakesNoSecond) {
    addPlayers({"Ann", "Bob"}, 1);
    DialogNewPlayer* dialog = open();
    EXPECT_EQ(dialog->getNameField()->getText(), u"Bob") << "the current player's name to begin";
    EXPECT_TRUE(okButton(*dialog)->isButtonEnabled());

    // One backspace for each letter of Bob, the name the field starts with.
    for (int i = 0; i < 3; ++i) {
        keyAndRun(InputLabel::kBackspace);
    }
    typeAndRun(u"Ann");
    clickAndRun(kNewPlayerOkX, kNewPlayerOkY);
    EXPECT_EQ(playerNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(currentName(), "Ann");
    EXPECT_EQ(welcomes(), std::vector<std::u16string>{u"Ann"});
}

// Every name typed must name a file: a character may take three in it, and a player whose file
// cannot be written plays on with progress that is never kept.
TEST_F(DialogNewPlayerTest, TheFieldKeepsEveryNameShortEnoughForItsFile) {
    // The shared definitions are passed again so that DIALOGNEWPLAYER can be made beside the two
    // new ones: UNLIMITED gives no length and LAVISH asks for 1000.
    useDialogs(std::string(shelltest::kPlayerDialogs) + R"(
        <DialogNewPlayer id="UNLIMITED">
            <Vector id="components"><InputLabel id="1" name="INPUTNAME"/></Vector>
        </DialogNewPlayer>
        <DialogNewPlayer id="LAVISH">
            <Vector id="components"><InputLabel id="1" name="INPUTNAME" maxlength="1000"/></Vector>
        </DialogNewPlayer>)");
    struct Case {
        const char* id;
        int maxLength;
    };
    // A defined length of 12 stands, while no length and one of 1000 both end at kMaxNameLength.
    for (const Case& c :
         {Case{"DIALOGNEWPLAYER", 12}, Case{"UNLIMITED", DialogNewPlayer::kMaxNameLength},
          Case{"LAVISH", DialogNewPlayer::kMaxNameLength}}) {
        auto* dialog = getOrCreateDialog<DialogNewPlayer>(*title, c.id);
        ASSERT_NE(dialog, nullptr) << c.id;
        EXPECT_EQ(dialog->getNameField()->getMaxLength(), c.maxLength) << c.id;
    }
    EXPECT_LE(DialogNewPlayer::kMaxNameLength * 3,
              static_cast<int>(PlayerManager::kMaxEscapedNameLength));

    // The longest name of the worst characters is a player with a file.
    auto* dialog = getOrCreateDialog<DialogNewPlayer>(*title, "UNLIMITED");
    // The dialog has to be put on the screen before it can take the keys. It defines no OK button,
    // which leaves Enter to confirm.
    title->addComponent(dialog);
    frames(1);
    // Five characters too many, to show that the field drops the excess and keeps the rest. A
    // slash cannot stand in a file name, so each one has to be escaped.
    typeAndRun(std::u16string(DialogNewPlayer::kMaxNameLength + 5, u'/'));
    EXPECT_EQ(dialog->getNameField()->getText().size(),
              static_cast<std::size_t>(DialogNewPlayer::kMaxNameLength));
    keyAndRun(InputLabel::kEnter);
    // Stops here if there is no player, since front() below needs one.
    ASSERT_EQ(playerNames().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch /
                                                 players().playerFilePath(playerNames().front())));
}

} // namespace
