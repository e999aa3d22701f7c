// Every text of the game fits the label that shows it, in the texts the game starts with and in
// the Dutch ones that F9 loads. Each text is laid out by the very label that shows it, made from
// data/dialogs.xml (or by the screen that makes it) with the game's fonts: its own font, wrap
// style, alignment and size. A label that keeps its size must hold the text's lines; a label
// that sizes itself to its text must stay inside what holds it: the dialog or panel, clear of
// the frame; the button, clear of its rounded ends; the beam or the screen. Tooltips must fit
// the screen. Labels that truncate do so by design and are left to it.
//
// Which text a label shows comes from its definition ("textid", "tooltip") and, for the texts
// the code puts in, from the tables of tests/data/ShownTexts.cpp, filled the way the code fills
// them.

#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/panels/Panel.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/shell/app/GameApplication.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/LoadingScreen.h"
#include "tests/data/LabelFit.h"
#include "tests/data/ShownTexts.h"
#include "tests/support/CaseNames.h"
#include "tools/screenshots/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace textsfit;

struct LanguageCase {
    const char* name;
    // Loads the language's texts over those the game starts with.
    std::function<void()> load;
};

const LanguageCase kLanguages[] = {
    {"starting texts", [] {}},
    {"Dutch texts of F9", [] { Renderer::reloadTexts(); }},
};

// The game's data set, its dialogs and fonts loaded as the game loads them.
class ShippedGame {
protected:
    static HeadlessGame::Setup setup() {
        HeadlessGame::Setup setup;
        setup.sections = {"preloading", "preloading_screen", "defaultSection", "dialogs",
                          "toolbar",    "titleSection",      "categoryImages", "icons",
                          "challenge"};
        setup.gameData = true;
        return setup;
    }

    // Makes `screen` the current one, as the game switches to it, and runs `frames` frames.
    void show(Scene* screen, const char* name, int frames) {
        game.scenes().registerScene(name, screen);
        game.scenes().setNextScene(screen);
        game.frames(frames);
    }

    HeadlessGame game{setup()};
};

class TextsFit : public ShippedGame, public testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override { GetParam().load(); }
};

TEST_P(TextsFit, EveryTextFitsTheDialogLabelThatShowsIt) {
    const std::vector<ShownText> shown = everyShownText();
    ASSERT_GT(shown.size(), 100u) << "the dialogs' texts were found";
    EXPECT_EQ(misfits(shown, GetParam().name), Faults{});
}

TEST_P(TextsFit, EveryTooltipFitsTheScreen) {
    EXPECT_EQ(tooltipMisfits(GetParam().name), Faults{});
}

// The loading screen's texts stand in one line at the bottom of the screen: the start text,
// shown once loading is done (at once, here), and the loading text before it, further left.
// How far down the line stands is the screen's own placing; how far it reaches to the right,
// and whether it stays one line, is the text's.
TEST_P(TextsFit, TheLoadingScreensTextsStayOnTheScreen) {
    auto* loading = new LoadingScreen();
    show(loading, GameApplication::kLoadingScreen, 1);
    ASSERT_TRUE(loading->isLoadingDone());
    Label* label = loading->getText();
    ASSERT_NE(label, nullptr);
    Faults faults;
    const auto check = [&](const MadeText& made) {
        const std::u16string shown = made.make();
        label->setText(shown);
        const Box ink = inkBoxOf(*label);
        const Box screen{0, ink.top, HeadlessGame::kWidth, ink.bottom};
        std::string misfit = overflowOf(ink, screen, 0, "the screen");
        if (label->getLines().size() != 1) {
            misfit += std::string(misfit.empty() ? "" : ", ") +
                      std::to_string(label->getLines().size()) + " lines in the room of one";
        }
        if (!misfit.empty()) {
            faults.push_back(describeFault(GetParam().name + std::string(": loading screen"), made,
                                           shown, misfit));
        }
    };
    EXPECT_EQ(label->getText(), text(LoadingScreen::kStartText));
    check(plain(LoadingScreen::kStartText));
    label->setX(label->getX() - LoadingScreen::kStartTextShift);
    check(plain(LoadingScreen::kLoadingText));
    EXPECT_EQ(faults, Faults{});
}

// The challenge's level title and name stand on the beam, each level's in turn.
TEST_P(TextsFit, TheChallengeLevelsFitTheBeam) {
    auto* challenge = new ChallengeScreen();
    show(challenge, ChallengeScreen::kName, 2);
    Label* title = challenge->getLevelTitle();
    Label* name = challenge->getLevelName();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(title->getParent(), challenge->getBeam());
    const Box beam = boxOf(*challenge->getBeam());
    Faults faults;
    for (int level = 1; level <= gamedata::kLevelCount; ++level) {
        const MadeText texts[] = {{{ChallengeScreen::kLevelText},
                                   [level] {
                                       return formatText(text(ChallengeScreen::kLevelText), {level},
                                                         ChallengeScreen::kLevelTitleLength);
                                   }},
                                  plain("LEVEL" + std::to_string(level))};
        Label* labels[] = {title, name};
        for (int i = 0; i < 2; ++i) {
            const std::u16string shown = texts[i].make();
            labels[i]->setText(shown);
            if (const std::string misfit = overflowOf(boxOf(*labels[i]), beam, 0, "the beam");
                !misfit.empty()) {
                faults.push_back(describeFault(GetParam().name + std::string(": level beam"),
                                               texts[i], shown, misfit));
            }
        }
    }
    EXPECT_EQ(faults, Faults{});
}

TEST_P(TextsFit, EveryLabelOfTheDialogsIsChecked) {
    std::set<std::pair<std::string, std::string>> checked;
    for (const ShownText& item : everyShownText()) {
        checked.emplace(item.dialog, item.component);
    }
    for (const UntextedLabel& label : untextedLabels()) {
        checked.emplace(label.dialog, label.component);
    }
    MadeDialogs dialogs;
    Faults unchecked;
    for (const ConfigValue* definition : dialogDefinitions()) {
        Panel* dialog = dialogs.find(definition->id());
        ASSERT_NE(dialog, nullptr) << definition->id();
        // Every label below the dialog, known by the nearest name above it.
        std::function<void(const GameNode&, std::string)> visit = [&](const GameNode& node,
                                                                      std::string named) {
            if (!node.getName().empty()) {
                named = node.getName();
            }
            if (isKindOf<Label>(&node) && !checked.count({definition->id(), named})) {
                unchecked.push_back(definition->id() + "/" + named);
            }
            for (const GameNode* child = node.getFirstChild(); child;
                 child = child->getNextSibling()) {
                visit(*child, named);
            }
        };
        visit(*dialog, "");
    }
    EXPECT_EQ(unchecked, Faults{})
        << "a label shows a text no one checks: give it a textid or add it to the tables";
}

TEST_P(TextsFit, EveryTextOfTheTextsFilesIsChecked) {
    const std::span<const char* const> nowhere = textsShownNowhere();
    std::set<std::string> checked(nowhere.begin(), nowhere.end());
    for (const ShownText& item : everyShownText()) {
        checked.insert(item.text.keys.begin(), item.text.keys.end());
    }
    for (const MadeText& tooltip : everyTooltip()) {
        checked.insert(tooltip.keys.begin(), tooltip.keys.end());
    }
    // The screens' own labels, checked above.
    for (const char* key :
         {LoadingScreen::kLoadingText, LoadingScreen::kStartText, ChallengeScreen::kLevelText}) {
        checked.insert(key);
    }
    for (int level = 1; level <= gamedata::kLevelCount; ++level) {
        checked.insert("LEVEL" + std::to_string(level));
    }
    Faults unchecked;
    for (const auto& [key, value] : PropertyStore::tables().texts) {
        if (!checked.count(key)) {
            unchecked.push_back(key);
        }
    }
    std::sort(unchecked.begin(), unchecked.end());
    EXPECT_EQ(unchecked, Faults{}) << "a text no check lays out: name the label that shows it";
}

// The check itself: a text made too long is caught, and the fault names the text, the label
// and how far it overflows.
TEST_P(TextsFit, ATextTooLongForItsLabelIsReported) {
    const struct {
        const char* key;
        const char* label;
        const char* overflow;
    } cases[] = {
        {"BUTTON_TEXT_YES", "DIALOGQUIT/DIALOG_YES_BUTTON", "px too wide"},
        {"DIALOG_QUIT_TITLE", "DIALOGQUIT/TITLE", "px too wide"},
        {"DIALOG_QUIT_TEXT", "DIALOGQUIT/QUESTION_TEXT", "px too high"},
        {"NOMOREHINTS_TEXT", "GAMEMENU_EXPRESS/NOMOREHINTS_LABEL", "px too wide"},
        {"TOOLTIP_PAUSE", "tooltip", "px too wide"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        std::u16string& shipped = PropertyStore::getText(test.key);
        const std::u16string before = shipped;
        std::u16string longer;
        for (int i = 0; i < 30; ++i) {
            longer += before + u" ";
        }
        shipped = longer;
        Faults faults = misfits(everyShownText(), "test");
        const Faults tooltips = tooltipMisfits("test");
        faults.insert(faults.end(), tooltips.begin(), tooltips.end());
        shipped = before;
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
            return fault.find(test.label) != std::string::npos &&
                   fault.find(test.key) != std::string::npos &&
                   fault.find(test.overflow) != std::string::npos;
        });
        EXPECT_TRUE(named) << testing::PrintToString(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, testing::ValuesIn(kLanguages),
                         NamedBy<&LanguageCase::name>());

// A button's words are a text: a dialog made after F9 reads the reloaded ones.
class ButtonWords : public ShippedGame, public testing::Test {
protected:
    static std::u16string wordsOf(Panel& dialog, const char* button) {
        const Label* label = labelOf(dialog.findComponent(button));
        return label ? label->getText() : u"(no label)";
    }
};

TEST_F(ButtonWords, FollowTheTextsThatF9Reloads) {
    MadeDialogs before;
    Panel* question = before.find("DIALOGQUIT");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(wordsOf(*question, "DIALOG_YES_BUTTON"), u"Yes");
    EXPECT_EQ(wordsOf(*question, "DIALOG_NO_BUTTON"), u"No");

    Renderer::reloadTexts();
    MadeDialogs after;
    Panel* reloaded = after.find("DIALOGQUIT");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(wordsOf(*reloaded, "DIALOG_YES_BUTTON"), u"Ja");
    EXPECT_EQ(wordsOf(*reloaded, "DIALOG_NO_BUTTON"), u"Nee");
}

} // namespace
