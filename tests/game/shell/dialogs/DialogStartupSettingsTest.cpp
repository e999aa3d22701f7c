#include "game/shell/dialogs/DialogStartupSettings.h"

#include "framework/widgets/text/Label.h"
#include "game/jigsaw/GameContext.h"
#include "game/shell/app/GameApplication.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/game/shell/StandInPlayScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The explanation label keeps its defined size, so the layout can be read off it.
const char* const kMessage = R"(
    <DialogStartupSettings id="STARTUP" x="170" y="0" width="100" height="100">
        <Vector id="components">
            <Label id="1" name="PUZZLE_EXPLANATION_HEADER" x="0" y="40" width="50" height="20" text="Ready?"/>
            <Label id="2" name="PUZZLE_EXPLANATION" x="40" y="100" width="300" height="120" autofitsize="false"/>
            <Button id="3" name="OK_BUTTON" x="0" y="0" image="OK" section="test"/>
        </Vector>
    </DialogStartupSettings>)";

class DialogStartupSettingsTest : public shelltest::ShellScreenFixture {
protected:
    void SetUp() override {
        ShellScreenFixture::SetUp();
        addPicture("OK", "test", 40, 80);
        useDialogs(kMessage);
        setText("PUZZLE_EXPLANATION_CAT3_HEADER", u"[head3]");
        setText("PUZZLE_EXPLANATION_CAT3", u"[explain3]");
        setText("STARTUPSETTINGS_DIALOG_SIZE", u"[%d pieces]");
        setText("STARTUPSETTINGS_DIALOG_PUZZLEMODE_C", u"[classic]");
        setText("STARTUPSETTINGS_DIALOG_PUZZLEMODE_E", u"[express]");
        setText("STARTUPSETTINGS_DIALOG_ROTATION_ON", u"[turns]");
        setText("STARTUPSETTINGS_DIALOG_ROTATION_OFF", u"[still]");
        setText("STARTUPSETTINGS_DIALOG_EXTRABORDER_ON", u"[border]");
        setText("STARTUPSETTINGS_DIALOG_DUMMYPIECES_ON", u"[decoys]");
        // The play screens as the application registers them, each with its puzzle's options.
        for (const auto& [name, options] : {std::pair{GameApplication::kClassicScreen, classic},
                                            std::pair{GameApplication::kExpressScreen, express}}) {
            auto* screen = new StandInPlayScreen();
            screen->options = options;
            manager->registerScene(name, screen);
        }
    }

    Holder<GameContext> context{new GameContext(false)};
    const PuzzleOptions classic{8, 5, 3, 5, true, true, 0, false};
    const PuzzleOptions express{6, 5, 4, 2, false, false, 0, true};
};

TEST_F(DialogStartupSettingsTest, ChallengePuzzlesExplainTheirCategoryBeforeTheOptions) {
    addPlayer().bookmarkCategoryID = 2;
    context->playMode = GameContext::kClassicPlay;
    Holder<DialogStartupSettings> dialog = make<DialogStartupSettings>("STARTUP");
    EXPECT_EQ(dialog->getHeaderLabel()->getText(), u"[head3]");
    EXPECT_EQ(dialog->getExplanationLabel()->getText(),
              u"[explain3][classic][40 pieces][turns][border]");
}

// A collection puzzle has no category: the header keeps its defined text and only the options
// are listed, those of the play screen of the play mode.
TEST_F(DialogStartupSettingsTest, CollectionPuzzlesListOnlyTheOptions) {
    addPlayer().bookmarkCategoryID = -1;
    context->playMode = GameContext::kExpressPlay;
    Holder<DialogStartupSettings> dialog = make<DialogStartupSettings>("STARTUP");
    EXPECT_EQ(dialog->getHeaderLabel()->getText(), u"Ready?");
    EXPECT_EQ(dialog->getExplanationLabel()->getText(), u"[express][30 pieces][still][decoys]");
}

// The size line's format is a data text: whatever it holds, it fills in the one number it may
// hold and is cut to its length.
TEST_F(DialogStartupSettingsTest, TheSizeFormatCannotReadWhatItWasNotGiven) {
    struct Case {
        std::u16string format;
        std::u16string line;
    };
    const Case cases[] = {
        {u"%d%% of %s %", u"40% of %s %"},
        {u"%i, %d", u"40, %d"},
        {std::u16string(400, u'x'), std::u16string(DialogStartupSettings::kSizeLineLength, u'x')},
    };
    for (const Case& c : cases) {
        setText("STARTUPSETTINGS_DIALOG_SIZE", c.format);
        EXPECT_EQ(puzzleOptionsText(classic, true), u"[classic]" + c.line + u"[turns][border]");
    }
}

// A 300 x 120 explanation makes a dialog of 380 x 340 at y 135 - 340/6, keeping its defined x.
TEST_F(DialogStartupSettingsTest, TheDialogSizesItselfToItsText) {
    addPlayer();
    Holder<DialogStartupSettings> dialog = make<DialogStartupSettings>("STARTUP");
    EXPECT_EQ(dialog->getWidth(), 380);
    EXPECT_EQ(dialog->getHeight(), 340);
    EXPECT_EQ(dialog->getX(), 170);
    EXPECT_EQ(dialog->getY(), 79);
    GameNode* ok = dialog->findComponent(DialogSpecial::kOkButton);
    EXPECT_EQ(ok->getY(), 260);
    EXPECT_EQ(ok->getX(), 170);
    EXPECT_EQ(dialog->getHeaderLabel()->getX(), 190);
}

} // namespace
