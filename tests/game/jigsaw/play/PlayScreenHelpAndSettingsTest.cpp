// The game menu's help and settings open the game's own help and settings dialogs: the help on
// the page of the mode's play, the settings kept by their own OK.

#include "framework/core/settings/SettingsStore.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/dialogs/DialogSettings.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "platform/RegistryStore.h"
#include "tests/game/jigsaw/play/PlayScreenSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The play screens' dialogs with the stand-ins for help and settings taken out.
std::string playDialogsWithout(std::initializer_list<const char*> ids) {
    std::string definitions = playtest::playDialogs();
    for (const char* id : ids) {
        // The closing quote is part of the search, so an id that merely begins with the wanted one
        // doesn't match.
        const std::size_t start = definitions.find("<DialogSpecial id=\"" + std::string(id) + "\"");
        const std::string end = "</DialogSpecial>";
        // When the id isn't found, start is npos and this search finds nothing either, so the text
        // stays as it was. Otherwise it stops at the first closing tag after start, which is right
        // only while no such dialog is nested in another.
        const std::size_t stop = definitions.find(end, start);
        if (start != std::string::npos && stop != std::string::npos) {
            definitions.erase(start, stop + end.size() - start);
        }
    }
    return definitions;
}

// Each text row pairs a page number with a text key. CLASSIC and EXPRESS get their texts in SetUp,
// so the content label shows which page is open.
const char* const kGameDialogs = R"(
    <DialogHelp id="DIALOGHELP" x="100" y="100" width="600" height="400" format="%d/%d">
        <Vector id="text">
            <Vector><String value="0"/><String value="PAGE0"/></Vector>
            <Vector><String value="1"/><String value="PAGE1"/></Vector>
            <Vector><String value="2"/><String value="PAGE2"/></Vector>
            <Vector><String value="3"/><String value="CLASSIC"/></Vector>
            <Vector><String value="4"/><String value="EXPRESS"/></Vector>
        </Vector>
        <Vector id="components">
            <Label id="1" name="HELPCONTENT" x="20" y="40" width="500" height="20"/>
            <Label id="2" name="PAGEFOOTER" x="20" y="300" width="200" height="20"/>
            <Button id="3" name="OK_BUTTON" x="280" y="350" image="BUTTON" section="dialogs"/>
        </Vector>
    </DialogHelp>
    <DialogSettings id="DIALOGSETTINGS" x="200" y="100" width="400" height="400">
        <Vector id="components">
            <Button id="1" name="OK_BUTTON" x="100" y="350" image="BUTTON" section="dialogs"/>
            <Button id="2" name="CANCEL_BUTTON" x="260" y="350" image="BUTTON" section="dialogs"/>
        </Vector>
    </DialogSettings>)";

class PlayScreenHelpAndSettingsTest : public playtest::PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        addPicture(DialogVantry::kHandImage, DialogVantry::kHandSection, 20, 40);
        useDialogs(playDialogsWithout({DialogHelp::kDefinitionId, DialogSettings::kDefinitionId}) +
                   kGameDialogs);
        PropertyStore::tables().texts["CLASSIC"] = u"classic play";
        PropertyStore::tables().texts["EXPRESS"] = u"express play";
        // The store is a single shared instance, so TearDown has to release it; its own key path
        // is what the settings test reads back.
        SettingsStore::create(new GameSettings())->setKeyPath("Software/brelt/Games/test/");
    }
    void TearDown() override {
        SettingsStore::releaseInstance();
        PlayScreenFixture::TearDown();
    }

    // A puzzle in play, past its start dialog, with the game menu's panel out.
    void playWithTheMenuOut() {
        prepare();
        addPiece(0, 100, 100);
        enterPlay();
        pressStart();
        openMenuPanel();
    }
    // Frames until a sliding dialog is in its place and its hand has gone, or it is out of the
    // way.
    void slide() { frames(80); }
};

TEST_F(PlayScreenHelpAndSettingsTest, TheHelpOpensOnTheModesOwnPage) {
    playWithTheMenuOut();
    struct Case {
        int playMode;
        int page;
        const char16_t* text;
    };
    for (const Case& c :
         {Case{GameContext::kClassicPlay, DialogHelp::kClassicPage, u"classic play"},
          Case{GameContext::kExpressPlay, DialogHelp::kExpressPage, u"express play"}}) {
        SCOPED_TRACE(c.playMode);
        // The mode changes while the puzzle is already in play, so the page has to follow the mode
        // at the time of the click, not the one the game started with.
        context->playMode = c.playMode;
        // In the first round the panel is already out; the second begins after a dialog opened
        // from it has closed.
        openMenuPanel();
        click(menuButton(PuzzleScreen::kHelpButton));
        DialogHelp* help = asDialogHelp(play->getComponent(DialogHelp::kDefinitionId));
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(play->containsComponent(help));
        EXPECT_EQ(help->getPage(), c.page);
        EXPECT_EQ(static_cast<Label*>(help->findComponent(DialogHelp::kContent))->getText(),
                  c.text);
        // OK is clicked only once the dialog has stopped moving, and the slide after it lets the
        // dialog leave before its absence is checked.
        slide();
        click(component(DialogHelp::kDefinitionId, DialogHelp::kOkButton));
        slide();
        EXPECT_FALSE(play->isComponentAdded(DialogHelp::kDefinitionId));
    }
}

TEST_F(PlayScreenHelpAndSettingsTest, TheSettingsOkKeepsTheSettingsAndEndsThePause) {
    playWithTheMenuOut();
    click(menuButton(PuzzleScreen::kSettingsButton));
    ASSERT_TRUE(play->isComponentAdded(DialogSettings::kDefinitionId));
    EXPECT_TRUE(play->isPaused());
    slide();
    // The test dialog has no volume control, so the value is set directly in the store; what
    // remains to be shown is that OK writes it out.
    SettingsStore::get()->settings().setMusicVolume(77);
    click(component(DialogSettings::kDefinitionId, DialogSettings::kOkButton));
    slide();
    EXPECT_FALSE(play->isComponentAdded(DialogSettings::kDefinitionId));
    EXPECT_FALSE(play->isPaused());

    // Reading through a separate RegistryStore checks what was saved, not what SettingsStore still
    // holds in memory. The assertion also guards the dereference below.
    const auto stored = platform::RegistryStore().values(SettingsStore::get()->keyPath());
    ASSERT_TRUE(stored.has_value()) << "the settings were saved";
    bool music = false;
    for (const platform::RegistryValue& value : *stored) {
        // Name and number must match in the same entry; once found, the flag stays set whatever
        // follows.
        music = music || (value.name == "musicvolume" && value.number == 77u);
    }
    EXPECT_TRUE(music);
}

} // namespace
