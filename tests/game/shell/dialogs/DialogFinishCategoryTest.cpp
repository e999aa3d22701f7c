#include "game/shell/dialogs/DialogFinishCategory.h"

#include "framework/widgets/text/Label.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The text label keeps the size it is defined with, so the layout can be read off it; the OK
// button is 40 x 20 (a strip of four frames).
const char* const kMessage = R"(
    <DialogFinishCategory id="FINISHED" x="0" y="0" width="100" height="100">
        <Vector id="components">
            <Label id="1" name="TITLE" x="0" y="40" width="50" height="20" text="Congratulations"/>
            <Label id="2" name="CATEGORY_TEXT" x="40" y="100" width="200" height="100" autofitsize="false"/>
            <Button id="3" name="OK_BUTTON" x="0" y="0" image="OK" section="test"/>
        </Vector>
    </DialogFinishCategory>)";

class DialogFinishCategoryTest : public shelltest::ShellScreenFixture {
protected:
    void SetUp() override {
        ShellScreenFixture::SetUp();
        addPicture("OK", "test", 40, 80);
        useDialogs(kMessage);
        for (int category = 1; category <= 9; ++category) {
            const std::u16string number(1, static_cast<char16_t>(u'0' + category));
            setText("CATEGORY_FINISHED_CAT" + std::string(1, static_cast<char>('0' + category)),
                    u"[cat" + number + u"]");
        }
        for (const char* level : {"2", "3", "4"}) {
            const std::u16string number(1, static_cast<char16_t>(level[0]));
            setText(std::string("LEVEL_FINISHED_LEV") + level, u"[open" + number + u"]");
            setText(std::string("LEVEL_NOTFINISHED_LEV") + level, u"[shut" + number + u"]");
        }
    }

    std::u16string messageFor(int lastChallengePuzzle, int unlockedLevel = -1) {
        PlayerProgress& progress = addPlayerOnce();
        progress.lastChallengePuzzlePlayed = lastChallengePuzzle;
        progress.levelsUnlocked = {true, false, false, false, false};
        if (unlockedLevel >= 0) {
            progress.levelsUnlocked[static_cast<std::size_t>(unlockedLevel)] = true;
        }
        Holder<DialogFinishCategory> dialog = make<DialogFinishCategory>("FINISHED");
        return dialog->getTextLabel()->getText();
    }

    PlayerProgress& addPlayerOnce() {
        if (!progress_) {
            progress_ = &addPlayer();
        }
        return *progress_;
    }

private:
    PlayerProgress* progress_ = nullptr;
};

// The message tells of the category the last challenge puzzle belongs to, and for the middle
// categories whether the level after it has opened.
TEST_F(DialogFinishCategoryTest, TheTextFollowsTheCategoryAndTheNextLevel) {
    struct Case {
        int lastPuzzle;
        int unlockedLevel; // -1: only the first level is open
        const char16_t* text;
    };
    const Case cases[] = {
        {0, -1, u"[cat1]"},         {4, 2, u"[cat1]"}, // no level message after the first category
        {10, 2, u"[cat3][open2]"},  {12, -1, u"[cat3][shut2]"}, {5, 3, u"[cat2][shut2]"},
        {15, 3, u"[cat4][open3]"},  {29, 3, u"[cat6][open3]"},  {30, 4, u"[cat7][open4]"},
        {39, -1, u"[cat8][shut4]"}, {44, 4, u"[cat9]"}, // nor after the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPuzzle);
        EXPECT_EQ(messageFor(c.lastPuzzle, c.unlockedLevel), c.text);
    }
}

TEST_F(DialogFinishCategoryTest, WithoutAPlayerTheMessageIsEmpty) {
    Holder<DialogFinishCategory> dialog = make<DialogFinishCategory>("FINISHED");
    EXPECT_EQ(dialog->getTextLabel()->getText(), u"");
}

// A 200 x 100 text makes a dialog of 280 x 310 centred on the 800-pixel screen at y 150 - 310/6.
TEST_F(DialogFinishCategoryTest, TheDialogSizesItselfToItsText) {
    addPlayer().lastChallengePuzzlePlayed = 2;
    Holder<DialogFinishCategory> dialog = make<DialogFinishCategory>("FINISHED");
    EXPECT_EQ(dialog->getWidth(), 280);
    EXPECT_EQ(dialog->getHeight(), 310);
    EXPECT_EQ(dialog->getX(), 260);
    EXPECT_EQ(dialog->getY(), 99);
    GameNode* ok = dialog->findComponent(DialogSpecial::kOkButton);
    EXPECT_EQ(ok->getY(), 230) << "80 pixels above the bottom";
    EXPECT_EQ(ok->getX(), 120) << "centred";
    EXPECT_EQ(dialog->findComponent(DialogFinishCategory::kTitle)->getX(), 140);
}

} // namespace
