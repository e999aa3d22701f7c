// Every text the game shows in a label of its screens and dialogs fits that label, in the
// texts the game starts with and in the Dutch ones that F9 loads. Each text is laid out by the
// very label that shows it, made from data/dialogs.xml with the game's fonts: its own font,
// wrap style, alignment and size. A label that keeps its size must hold the text's lines; a
// label that sizes itself to its text must stay inside the dialog, panel or button that holds
// it, clear of the dialog's frame or the button's rounded ends. Labels that truncate do so by
// design and are left to it.
//
// Which text a label shows comes from its definition ("textid") and, for the texts the code
// puts in, from the table below, filled the way the code fills them.

#include "framework/core/config/ConfigValue.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextConversion.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/graphics/frames/DialogPainterBase.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/panels/ScrollPanel.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/shell/dialogs/DialogContinue.h"
#include "game/shell/dialogs/DialogFinishCategory.h"
#include "game/shell/dialogs/DialogStartupSettings.h"
#include "game/shell/dialogs/LockedMessage.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/TitleScreen.h"
#include "tests/support/CaseNames.h"
#include "tools/screenshots/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Faults = std::vector<std::string>;

// A caption keeps this far from either end of its button, where the button's picture rounds
// off.
constexpr int kCaptionMargin = 8;

// One text as a label shows it: the dialog (its definition id), the component (a label, or a
// text button whose label shows it), the text's key (or the keys the code joins, for the
// report) and the text itself, as the code makes it from the texts loaded now.
struct ShownText {
    std::string dialog;
    std::string component;
    std::string key;
    std::function<std::u16string()> text;
};

const std::u16string& text(const std::string& key) {
    return PropertyStore::getText(key);
}

ShownText plain(std::string dialog, std::string component, std::string key) {
    ShownText shown{std::move(dialog), std::move(component), key, {}};
    shown.text = [key] { return text(key); };
    return shown;
}

// The texts the code puts into labels of the dialogs, each filled with the widest values it
// can take, beside those the definitions name by "textid".
std::vector<ShownText> textsTheCodeSets() {
    std::vector<ShownText> shown;

    // The title screen greets the player by a name of up to 20 characters, of the widest
    // letter.
    shown.push_back(
        {TitleScreen::kDefinition, TitleScreen::kWelcomeLabel, TitleScreen::kWelcomeText, [] {
             return formatText(text(TitleScreen::kWelcomeText), {std::u16string(20, u'W')}, 149);
         }});
    // The locked message tells a locked collection button or group why.
    shown.push_back(plain(lockedmessage::kDefinition, lockedmessage::kTextLabel,
                          TitleScreen::kCollectionLockedText));
    shown.push_back(plain(lockedmessage::kDefinition, lockedmessage::kTextLabel, "CAT_LOCKED"));

    // A solved puzzle's time, in minutes and seconds.
    shown.push_back(
        {"DIALOGFINISHED", PuzzleScreen::kFinishedText, "DIALOG_FINISHED_TEXT",
         [] { return finishedTimeText(text("DIALOG_FINISHED_TEXT"), (59 * 60 + 59) * 1000); }});

    // The drawers' helps of classic play.
    shown.push_back(
        plain(PuzzleScreen::kToolsHelp, "HELP_TEXT", ClassicPuzzleScreen::kNoPiecesHelpText));
    shown.push_back(
        plain(PuzzleScreen::kToolsHelp, "HELP_TEXT", ClassicPuzzleScreen::kBordersHelpText));
    for (const char* drawer : {PuzzleScreen::kLeftHelp, PuzzleScreen::kRightHelp}) {
        shown.push_back(plain(drawer, "HELP_TEXT", ClassicPuzzleScreen::kNoPiecesHelpText));
    }

    // The finished category's message, with and without the next level opened.
    for (int category = 0; category < gamedata::kCategoryCount; ++category) {
        for (bool levelOpened : {false, true}) {
            std::array<bool, gamedata::kLevelCount> levels{};
            levels.fill(levelOpened);
            const std::vector<std::string> keys =
                finishedCategoryTextKeys(category * gamedata::kPuzzlesPerGroup, levels);
            std::string joined;
            for (const std::string& key : keys) {
                joined += (joined.empty() ? "" : "+") + key;
            }
            shown.push_back({DialogFinishCategory::kDefinition, DialogFinishCategory::kTextLabel,
                             joined, [keys] {
                                 std::u16string joinedText;
                                 for (const std::string& key : keys) {
                                     joinedText += text(key);
                                 }
                                 return joinedText;
                             }});
        }
    }

    // A challenge puzzle's explanation: its category's header, then the category's text and
    // the lines of the category's options.
    if (const Challenge* challenge = findChallenge()) {
        for (const Holder<Category>& category : challenge->categories) {
            const std::string key =
                "PUZZLE_EXPLANATION_CAT" + std::to_string(category->categoryID + 1);
            shown.push_back(plain(DialogStartupSettings::kDefinition,
                                  DialogStartupSettings::kHeaderLabel, key + "_HEADER"));
            PuzzleOptions options;
            options.pieceSize = category->pieceSize;
            setGridFromPieceSize(options);
            options.rotation = category->rotation;
            options.extraBorder = category->extraBorder;
            options.decoys = category->dummyPieces;
            const bool classic = category->isClassic();
            shown.push_back({DialogStartupSettings::kDefinition,
                             DialogStartupSettings::kExplanationLabel, key + "+STARTUPSETTINGS",
                             [key, options, classic] {
                                 return text(key) + puzzleOptionsText(options, classic);
                             }});
        }
    }

    // The continue question names the mode of the puzzle played last.
    for (const char* key : {"CHALLENGE_NAME", "COLLECTION_NAME"}) {
        shown.push_back(plain(DialogContinue::kDefinition, DialogContinue::kGameModeLabel, key));
    }

    // The help's pages, and its footer with the largest page numbers.
    for (int page = 1; page <= 5; ++page) {
        shown.push_back(plain(DialogHelp::kDefinitionId, DialogHelp::kContent,
                              "HELP_PAGE" + std::to_string(page)));
    }
    shown.push_back({DialogHelp::kDefinitionId, DialogHelp::kFooter, "HELP_PAGE_FOOTER", [] {
                         return formatText(text("HELP_PAGE_FOOTER"), {5, 5}, 64);
                     }});

    // The puzzle options' piece count, at the most pieces.
    shown.push_back({PuzzleConfigDialog::kDefinition, PuzzleConfigDialog::kSizeLabel,
                     "CONFIG_PIECES", [] { return formatText(text("CONFIG_PIECES"), {108}, 64); }});
    return shown;
}

// Labels of the dialogs that show no text of the texts files: names, dates, numbers.
struct UntextedLabel {
    const char* dialog;
    const char* component;
};
constexpr UntextedLabel kUntextedLabels[] = {
    {"GAMEMENU_EXPRESS", "HINT_LABEL"},        // the hints left, a number
    {"DIALOGBOOKMARK", "CATEGORY_LABEL"},      // the category's or group's name
    {"DIALOGBOOKMARK", "DATETIME_LABEL"},      // when the puzzle was played
    {"DIALOGNEWPLAYER", "INPUTNAME"},          // the name being typed
    {"DIALOGPUZZLESELECT", "TITLE"},           // the category's name
    {"DIALOGPUZZLESELECTCOLLECTION", "TITLE"}, // the group's name
    {"DIALOGPLAYERS", "BUTTON_NAME0"},         // the players' names
    {"DIALOGPLAYERS", "BUTTON_NAME1"},         {"DIALOGPLAYERS", "BUTTON_NAME2"},
    {"DIALOGPLAYERS", "BUTTON_NAME3"},         {"DIALOGPLAYERS", "BUTTON_NAME4"},
};

// The texts the definitions name by "textid": a label's own, or the label of the text button
// (or other named widget) around it.
void collectTextIds(const ConfigValue& value, const std::string& dialog, std::string named,
                    std::vector<ShownText>& shown) {
    if (value.isVector()) {
        for (const Holder<ConfigValue>& element :
             static_cast<const ConfigVector&>(value).elements()) {
            collectTextIds(*element, dialog, named, shown);
        }
        return;
    }
    if (!value.isNode()) {
        return;
    }
    const auto& node = static_cast<const ConfigNode&>(value);
    if (const ConfigValue* name = node.findChild("name"); name && name->isLeaf()) {
        named = static_cast<const ConfigLeaf*>(name)->narrowValue();
    }
    if (const ConfigValue* key = node.findChild("textid"); key && key->isLeaf()) {
        shown.push_back(plain(dialog, named, static_cast<const ConfigLeaf*>(key)->narrowValue()));
    }
    for (const auto& [id, child] : node.children()) {
        collectTextIds(*child, dialog, named, shown);
    }
}

// The dialogs' definitions in id order, so that faults come in a steady order.
std::vector<const ConfigValue*> dialogDefinitions() {
    std::vector<const ConfigValue*> definitions;
    const ConfigNode* dialogs =
        DialogFactory::get()->document().getNode(DialogFactory::kDialogsNodeId);
    for (const auto& [id, definition] : dialogs->children()) {
        definitions.push_back(definition.get());
    }
    std::sort(definitions.begin(), definitions.end(),
              [](const ConfigValue* a, const ConfigValue* b) { return a->id() < b->id(); });
    return definitions;
}

// Every text a label of the dialogs shows: the definitions' own, and the code's.
std::vector<ShownText> everyShownText() {
    std::vector<ShownText> shown;
    for (const ConfigValue* definition : dialogDefinitions()) {
        collectTextIds(*definition, definition->id(), "", shown);
    }
    std::vector<ShownText> code = textsTheCodeSets();
    shown.insert(shown.end(), code.begin(), code.end());
    return shown;
}

// The label that shows a component's text: the component itself, or a text button's label.
Label* labelOf(GameNode* component) {
    if (isKindOf<TextButton>(component)) {
        return static_cast<TextButton*>(component)->getLabel();
    }
    return isKindOf<Label>(component) ? static_cast<Label*>(component) : nullptr;
}

bool isScrolled(const GameNode& node) {
    for (const GameNode* up = node.getParent(); up; up = up->getParent()) {
        if (isKindOf<ScrollPanel>(up)) {
            return true;
        }
    }
    return false;
}

// The widget whose box a label that sizes itself must stay in: its text button, or the
// nearest dialog or panel around it.
const Sprite* hostOf(const Label& label) {
    for (const GameNode* up = label.getParent(); up; up = up->getParent()) {
        if (isKindOf<TextButton>(up) || isKindOf<Panel>(up)) {
            return static_cast<const Sprite*>(up);
        }
    }
    return nullptr;
}

// How far from its sides a host keeps text: a button's rounded ends, a dialog's frame.
int sideMarginOf(const Sprite& host) {
    if (isKindOf<TextButton>(&host)) {
        return kCaptionMargin;
    }
    const DialogPainterBase* frame =
        isKindOf<Dialog>(&host) ? static_cast<const Dialog&>(host).getPainter() : nullptr;
    if (!frame || frame->imageNames().size() < 4) {
        return 0;
    }
    // The frame's images run top left, top, top right, left, ...
    const PixelBuffer* side = findImageResource(frame->imageNames()[3], frame->section());
    return side ? side->getWidth() : 0;
}

struct Box {
    int left, top, right, bottom;
};

Box boxOf(const Sprite& sprite) {
    const int left = sprite.getAbsoluteX() - static_cast<int>(sprite.getAnchorPoint().x);
    const int top = sprite.getAbsoluteY() - static_cast<int>(sprite.getAnchorPoint().y);
    return {left, top, left + sprite.getWidth(), top + sprite.getHeight()};
}

// What is wrong with the text the label shows now: empty when it fits.
std::string misfitOf(const Label& label) {
    const Rect text = label.getTextBounds();
    if (!label.isAutoFitSize()) {
        // The label keeps its size; a label that scrolls may grow down as far as it likes.
        const int wide = text.w - label.getWidth();
        const int high = isScrolled(label) ? 0 : text.h - label.getHeight();
        std::string misfit;
        if (wide > 0) {
            misfit += std::to_string(wide) + " px too wide for its " +
                      std::to_string(label.getWidth()) + " px";
        }
        if (high > 0) {
            misfit += std::string(misfit.empty() ? "" : ", ") + std::to_string(high) +
                      " px too high for its " + std::to_string(label.getHeight()) + " px (" +
                      std::to_string(label.getLines().size()) + " lines)";
        }
        return misfit;
    }
    const Sprite* host = hostOf(label);
    if (!host) {
        return {};
    }
    const int margin = sideMarginOf(*host);
    const Box room = boxOf(*host);
    const Box used = boxOf(label);
    const int left = room.left + margin - used.left;
    const int right = used.right - (room.right - margin);
    const int below = used.bottom - room.bottom;
    std::string misfit;
    if (left > 0 || right > 0) {
        misfit = std::to_string(std::max(left, 0) + std::max(right, 0)) +
                 " px too wide: " + std::to_string(label.getWidth()) + " px in the " +
                 std::to_string(room.right - room.left - 2 * margin) + " px inside " +
                 (host->getName().empty() ? std::string("its host") : host->getName());
    }
    if (below > 0) {
        misfit += std::string(misfit.empty() ? "" : ", ") + std::to_string(below) +
                  " px below the bottom of " + host->getName();
    }
    return misfit;
}

// The dialogs made from their definitions, each once, with the texts loaded now.
class MadeDialogs {
public:
    Panel* find(const std::string& id) {
        auto found = made_.find(id);
        if (found == made_.end()) {
            Object* object = DialogFactory::get()->createDialog(id);
            found = made_.emplace(id, Holder<Object>(object)).first;
        }
        Object* object = found->second.get();
        return isKindOf<Panel>(object) ? static_cast<Panel*>(object) : nullptr;
    }

private:
    std::map<std::string, Holder<Object>> made_;
};

// Lays every text out in its label; one fault per text that does not fit, or whose label is
// not there to show it.
Faults misfits(const std::vector<ShownText>& shown, const std::string& language) {
    Faults faults;
    MadeDialogs dialogs;
    for (const ShownText& item : shown) {
        const std::string where = language + ": " + item.dialog + "/" + item.component;
        Panel* dialog = dialogs.find(item.dialog);
        Label* label = dialog ? labelOf(dialog->findComponent(item.component)) : nullptr;
        if (!label) {
            faults.push_back(where + " showing " + item.key + ": no such label");
            continue;
        }
        if (label->getTextWrapStyle() == Label::kTextTruncated) {
            continue;
        }
        const std::u16string shownText = item.text();
        label->setText(shownText);
        const std::string misfit = misfitOf(*label);
        if (!misfit.empty()) {
            faults.push_back(where + " showing " + item.key + " \"" + wideToNarrow(shownText) +
                             "\": " + misfit);
        }
    }
    return faults;
}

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
        setup.sections = {"preloading", "defaultSection", "dialogs", "toolbar", "titleSection"};
        setup.gameData = true;
        return setup;
    }

    HeadlessGame game{setup()};
};

class TextsFit : public ShippedGame, public testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override { GetParam().load(); }
};

TEST_P(TextsFit, EveryTextFitsTheLabelThatShowsIt) {
    const std::vector<ShownText> shown = everyShownText();
    ASSERT_GT(shown.size(), 100u) << "the dialogs' texts were found";
    EXPECT_EQ(misfits(shown, GetParam().name), Faults{});
}

TEST_P(TextsFit, EveryLabelOfTheDialogsIsChecked) {
    std::vector<std::pair<std::string, std::string>> checked;
    for (const ShownText& item : everyShownText()) {
        checked.emplace_back(item.dialog, item.component);
    }
    for (const UntextedLabel& label : kUntextedLabels) {
        checked.emplace_back(label.dialog, label.component);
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
            const auto pair = std::make_pair(definition->id(), named);
            if (isKindOf<Label>(&node) &&
                std::find(checked.begin(), checked.end(), pair) == checked.end()) {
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
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        std::u16string& shipped = PropertyStore::getText(test.key);
        const std::u16string before = shipped;
        std::u16string longer;
        for (int i = 0; i < 12; ++i) {
            longer += before + u" ";
        }
        shipped = longer;
        const Faults faults = misfits(everyShownText(), "test");
        shipped = before;
        bool named = false;
        for (const std::string& fault : faults) {
            named = named || (fault.find(test.label) != std::string::npos &&
                              fault.find(test.key) != std::string::npos &&
                              fault.find(test.overflow) != std::string::npos);
        }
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
