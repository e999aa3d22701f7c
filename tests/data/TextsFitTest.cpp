// Every text of the game fits the label that shows it, in the texts the game starts with and in
// the Dutch ones that F9 loads. Each text is laid out by the very label that shows it, made from
// data/dialogs.xml (or by the screen that makes it) with the game's fonts: its own font, wrap
// style, alignment and size. A label that keeps its size must hold the text's lines; a label
// that sizes itself to its text must stay inside what holds it: the dialog or panel, clear of
// the frame; the button, clear of its rounded ends; the beam or the screen. Tooltips must fit
// the screen. Labels that truncate do so by design and are left to it.
//
// Which text a label shows comes from its definition ("textid", "tooltip") and, for the texts
// the code puts in, from the tables below, filled the way the code fills them.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextConversion.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/graphics/frames/DialogPainterBase.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/ToolTip.h"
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
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/shell/app/GameApplication.h"
#include "game/shell/dialogs/DialogContinue.h"
#include "game/shell/dialogs/DialogFinishCategory.h"
#include "game/shell/dialogs/DialogStartupSettings.h"
#include "game/shell/dialogs/LockedMessage.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/LoadingScreen.h"
#include "game/shell/screens/TitleScreen.h"
#include "tests/support/CaseNames.h"
#include "tools/screenshots/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Faults = std::vector<std::string>;

// A caption keeps this far from either end of its button, where the button's picture rounds
// off.
constexpr int kCaptionMargin = 8;

// The most pieces, the most pages, the longest time: the widest numbers the code fills in.
constexpr int kMostPieces = 108;
constexpr int kHelpPages = 5;
constexpr int kLongestMs = (59 * 60 + 59) * 1000;
constexpr int kManyTimes = 9999;
// The longest player name the new-player dialog takes, in its widest letter.
constexpr int kLongestName = 20;

const std::u16string& text(const std::string& key) {
    return PropertyStore::getText(key);
}

// A text as the code makes it: from the texts loaded now, of the keys it is made of.
struct MadeText {
    std::vector<std::string> keys;
    std::function<std::u16string()> make;

    // The keys, for the report.
    std::string name() const {
        std::string joined;
        for (const std::string& key : keys) {
            joined += (joined.empty() ? "" : "+") + key;
        }
        return joined;
    }
};

MadeText plain(const std::string& key) {
    return {{key}, [key] { return text(key); }};
}

// The texts of `keys` one after the other.
MadeText joined(const std::vector<std::string>& keys) {
    return {keys, [keys] {
                std::u16string all;
                for (const std::string& key : keys) {
                    all += text(key);
                }
                return all;
            }};
}

// One text as a label of a dialog shows it: the dialog (its definition id) and the component
// (a label, or a text button whose label shows it).
struct ShownText {
    std::string dialog;
    std::string component;
    MadeText text;
};

// The texts the code puts into labels of the dialogs, each filled with the widest values it
// can take, beside those the definitions name by "textid".
std::vector<ShownText> textsTheCodeSets() {
    std::vector<ShownText> shown;

    // The title screen greets the player by name.
    shown.push_back({TitleScreen::kDefinition,
                     TitleScreen::kWelcomeLabel,
                     {{TitleScreen::kWelcomeText}, [] {
                          return formatText(text(TitleScreen::kWelcomeText),
                                            {std::u16string(kLongestName, u'W')}, 149);
                      }}});
    // The locked message tells a locked collection button or group why.
    shown.push_back({lockedmessage::kDefinition, lockedmessage::kTextLabel,
                     plain(TitleScreen::kCollectionLockedText)});
    shown.push_back({lockedmessage::kDefinition, lockedmessage::kTextLabel,
                     plain(CollectionScreen::kLockedTooltip)});

    shown.push_back({"DIALOGFINISHED",
                     PuzzleScreen::kFinishedText,
                     {{"DIALOG_FINISHED_TEXT"},
                      [] { return finishedTimeText(text("DIALOG_FINISHED_TEXT"), kLongestMs); }}});

    // The drawers' helps of classic play.
    for (const char* key :
         {ClassicPuzzleScreen::kNoPiecesHelpText, ClassicPuzzleScreen::kBordersHelpText}) {
        shown.push_back({PuzzleScreen::kToolsHelp, ArrowHelp::kText, plain(key)});
    }
    for (const char* drawer : {PuzzleScreen::kLeftHelp, PuzzleScreen::kRightHelp}) {
        shown.push_back({drawer, ArrowHelp::kText, plain(ClassicPuzzleScreen::kNoPiecesHelpText)});
    }

    // The finished category's message, with and without the next level opened.
    for (int category = 0; category < gamedata::kCategoryCount; ++category) {
        for (bool levelOpened : {false, true}) {
            std::array<bool, gamedata::kLevelCount> levels{};
            levels.fill(levelOpened);
            shown.push_back(
                {DialogFinishCategory::kDefinition, DialogFinishCategory::kTextLabel,
                 joined(finishedCategoryTextKeys(category * gamedata::kPuzzlesPerGroup, levels))});
        }
    }

    // A challenge puzzle's explanation: its category's header, then the category's text and
    // the lines of the category's options.
    if (const Challenge* challenge = findChallenge()) {
        for (const Holder<Category>& category : challenge->categories) {
            const std::string key =
                "PUZZLE_EXPLANATION_CAT" + std::to_string(category->categoryID + 1);
            shown.push_back({DialogStartupSettings::kDefinition,
                             DialogStartupSettings::kHeaderLabel, plain(key + "_HEADER")});
            PuzzleOptions options;
            options.pieceSize = category->pieceSize;
            setGridFromPieceSize(options);
            options.rotation = category->rotation;
            options.extraBorder = category->extraBorder;
            options.decoys = category->dummyPieces;
            const bool classic = category->isClassic();
            std::vector<std::string> keys{key, DialogStartupSettings::kSizeFormat};
            keys.push_back(classic ? "STARTUPSETTINGS_DIALOG_PUZZLEMODE_C"
                                   : "STARTUPSETTINGS_DIALOG_PUZZLEMODE_E");
            keys.push_back(options.rotation ? "STARTUPSETTINGS_DIALOG_ROTATION_ON"
                                            : "STARTUPSETTINGS_DIALOG_ROTATION_OFF");
            if (options.extraBorder) {
                keys.push_back("STARTUPSETTINGS_DIALOG_EXTRABORDER_ON");
            }
            if (options.decoys) {
                keys.push_back("STARTUPSETTINGS_DIALOG_DUMMYPIECES_ON");
            }
            shown.push_back({DialogStartupSettings::kDefinition,
                             DialogStartupSettings::kExplanationLabel,
                             {keys, [key, options, classic] {
                                  return text(key) + puzzleOptionsText(options, classic);
                              }}});
        }
    }

    // The continue question names the mode of the puzzle played last.
    for (const char* key : {"CHALLENGE_NAME", "COLLECTION_NAME"}) {
        shown.push_back({DialogContinue::kDefinition, DialogContinue::kGameModeLabel, plain(key)});
    }

    // The help's pages, and its footer.
    for (int page = 1; page <= kHelpPages; ++page) {
        shown.push_back({DialogHelp::kDefinitionId, DialogHelp::kContent,
                         plain("HELP_PAGE" + std::to_string(page))});
    }
    shown.push_back({DialogHelp::kDefinitionId,
                     DialogHelp::kFooter,
                     {{"HELP_PAGE_FOOTER"}, [] {
                          return formatText(text("HELP_PAGE_FOOTER"), {kHelpPages, kHelpPages}, 64);
                      }}});

    shown.push_back(
        {PuzzleConfigDialog::kDefinition,
         PuzzleConfigDialog::kSizeLabel,
         {{"CONFIG_PIECES"}, [] { return formatText(text("CONFIG_PIECES"), {kMostPieces}, 64); }}});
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

// Texts no label shows, and why.
constexpr const char* kTextsShownNowhere[] = {
    // The title screen's buttons show the words drawn into their pictures.
    "TITLE_BUTTON_CHALLENGE", "TITLE_BUTTON_COLLECTION", "TITLE_BUTTON_OPTIONS",
    "TITLE_BUTTON_HELP", "TITLE_BUTTON_QUIT", "TITLE_BUTTON_CHANGENAME",
    // The page and piece-count buttons show arrows.
    "BUTTON_TEXT_PREV", "BUTTON_TEXT_NEXT",
    // The screens' back and help buttons and the title bar's buttons have no tooltips.
    "TOOLTIP_SCREEN_BACK", "TOOLTIP_SCREEN_HELP", "TOOLTIP_TITLEBAR_CLOSE",
    "TOOLTIP_TITLEBAR_WINDOWED"};

// Walks the definitions below `value`; `named` is the nearest component name above.
void walkDefinitions(const ConfigValue& value, std::string named,
                     const std::function<void(const ConfigNode&, const std::string&)>& visit) {
    if (value.isVector()) {
        for (const Holder<ConfigValue>& element :
             static_cast<const ConfigVector&>(value).elements()) {
            walkDefinitions(*element, named, visit);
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
    visit(node, named);
    for (const auto& [id, child] : node.children()) {
        walkDefinitions(*child, named, visit);
    }
}

std::string attributeOf(const ConfigNode& node, const char* name) {
    const ConfigValue* value = node.findChild(name);
    return value && value->isLeaf() ? static_cast<const ConfigLeaf*>(value)->narrowValue() : "";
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

// Every text a label of the dialogs shows: the definitions' own (a label's, or that of the
// text button around it), and the code's.
std::vector<ShownText> everyShownText() {
    std::vector<ShownText> shown;
    for (const ConfigValue* definition : dialogDefinitions()) {
        walkDefinitions(*definition, "", [&](const ConfigNode& node, const std::string& named) {
            if (const std::string key = attributeOf(node, "textid"); !key.empty()) {
                shown.push_back({definition->id(), named, plain(key)});
            }
        });
    }
    std::vector<ShownText> code = textsTheCodeSets();
    shown.insert(shown.end(), code.begin(), code.end());
    return shown;
}

// Every tooltip: those the definitions name, and those the screens and dialogs give.
std::vector<MadeText> everyTooltip() {
    std::vector<MadeText> tooltips;
    std::set<std::string> named;
    for (const ConfigValue* definition : dialogDefinitions()) {
        walkDefinitions(*definition, "", [&](const ConfigNode& node, const std::string&) {
            if (const std::string key = attributeOf(node, "tooltip"); !key.empty()) {
                named.insert(key);
            }
        });
    }
    for (const std::string& key : named) {
        tooltips.push_back(plain(key));
    }
    // The challenge's tiles.
    for (int category = 1; category <= gamedata::kCategoryCount; ++category) {
        tooltips.push_back(plain("CAT_" + std::to_string(category) + "_BOX"));
    }
    tooltips.push_back(plain(ChallengeScreen::kLockedTooltip));
    tooltips.push_back(plain(ChallengeScreen::kFinishedTooltip));
    // The collection's tiles, each unlocked one with its group's name.
    tooltips.push_back(plain(CollectionScreen::kLockedTooltip));
    tooltips.push_back(plain(CollectionScreen::kLastTooltip));
    if (const Collection* collection = findCollection()) {
        for (const Holder<CollectionGroup>& group : collection->collectionGroups) {
            const std::u16string name = group->screenName;
            tooltips.push_back({{CollectionScreen::kUnlockedTooltip}, [name] {
                                    return formatText(text(CollectionScreen::kUnlockedTooltip),
                                                      {name}, 199);
                                }});
        }
    }
    tooltips.push_back(plain(TitleScreen::kCollectionTooltip));
    // The puzzle thumbnails: a challenge puzzle's state before its picture's credit, a
    // collection puzzle's count before its state.
    tooltips.push_back(plain("TOOLTIP_COPYRIGHT"));
    for (const char* state : {"TOOLTIP_SAVEGAME", "TOOLTIP_OPGELOST", "TOOLTIP_LAST_PLAYED"}) {
        tooltips.push_back(joined({state, "TOOLTIP_COPYRIGHT"}));
    }
    for (const char* state : {"", "CAT_PUZZLE_SAVE", "CAT_PUZZLE_LAST"}) {
        const std::string key = state;
        MadeText tooltip{{"CAT_PUZZLE_SOLVED"}, [key] {
                             const std::u16string solved =
                                 formatText(text("CAT_PUZZLE_SOLVED"), {kManyTimes}, 199);
                             return key.empty() ? solved : solved + u"\n\n" + text(key);
                         }};
        if (!key.empty()) {
            tooltip.keys.push_back(key);
        }
        tooltips.push_back(tooltip);
    }
    return tooltips;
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

// The box of the letters a label shows: its own box, less the rows and columns of its image
// that nothing is drawn in.
Box inkBoxOf(const Label& label) {
    const Box box = boxOf(label);
    const auto* image = static_cast<const MemoryBuffer32*>(label.getImage());
    if (!image) {
        return {box.left, box.top, box.left, box.top};
    }
    Box ink{image->getWidth(), image->getHeight(), 0, 0};
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            if ((image->pixel(x, y) >> 24) != 0) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    return {box.left + ink.left, box.top + ink.top, box.left + ink.right, box.top + ink.bottom};
}

// What is wrong with a label box `used` inside `room`, less `margin` at either side: empty
// when it lies inside.
std::string overflowOf(const Box& used, const Box& room, int margin, const std::string& where) {
    const int wide = std::max(room.left + margin - used.left, 0) +
                     std::max(used.right - (room.right - margin), 0);
    const int high = std::max(room.top - used.top, 0) + std::max(used.bottom - room.bottom, 0);
    std::string misfit;
    if (wide > 0) {
        misfit = std::to_string(wide) + " px too wide: " + std::to_string(used.right - used.left) +
                 " px in the " + std::to_string(room.right - room.left - 2 * margin) +
                 " px inside " + where;
    }
    if (high > 0) {
        misfit += std::string(misfit.empty() ? "" : ", ") + std::to_string(high) +
                  " px too high: " + std::to_string(used.bottom - used.top) + " px reaching past " +
                  (used.top < room.top ? "the top" : "the bottom") + " of " + where;
    }
    return misfit;
}

// What is wrong with the text the label shows now: empty when it fits.
std::string misfitOf(const Label& label) {
    if (!label.isAutoFitSize()) {
        // The label keeps its size; a label that scrolls may grow down as far as it likes.
        const Rect text = label.getTextBounds();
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
    return overflowOf(boxOf(label), boxOf(*host), sideMarginOf(*host),
                      host->getName().empty() ? "its dialog" : host->getName());
}

std::string describeFault(const std::string& where, const MadeText& text,
                          const std::u16string& shown, const std::string& misfit) {
    return where + " showing " + text.name() + " \"" + wideToNarrow(shown) + "\": " + misfit;
}

// The dialogs made from their definitions, each once, with the texts loaded now.
class MadeDialogs {
public:
    Panel* find(const std::string& id) {
        auto found = made_.find(id);
        if (found == made_.end()) {
            found = made_.emplace(id, Holder<Object>(DialogFactory::get()->createDialog(id))).first;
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
            faults.push_back(where + " showing " + item.text.name() + ": no such label");
            continue;
        }
        if (label->getTextWrapStyle() == Label::kTextTruncated) {
            continue;
        }
        const std::u16string shownText = item.text.make();
        label->setText(shownText);
        if (const std::string misfit = misfitOf(*label); !misfit.empty()) {
            faults.push_back(describeFault(where, item.text, shownText, misfit));
        }
    }
    return faults;
}

// The tooltips in the game's tooltip label, each whole on the screen.
Faults tooltipMisfits(const std::string& language) {
    Faults faults;
    Holder<Object> made(ClassRegistry::get()->createFromNode(
        DialogFactory::get()->document().getNode(LoadingScreen::kTooltipDefinition)));
    const auto* tooltip =
        isKindOf<ToolTip>(made.get()) ? static_cast<ToolTip*>(made.get()) : nullptr;
    Sprite* renderer = tooltip ? tooltip->getRenderer() : nullptr;
    if (!isKindOf<ToolTipLabel>(renderer)) {
        return {language + ": " + LoadingScreen::kTooltipDefinition + " makes no tooltip label"};
    }
    auto& label = static_cast<ToolTipLabel&>(*renderer);
    const Box screen{0, 0, HeadlessGame::kWidth, HeadlessGame::kHeight};
    for (const MadeText& text : everyTooltip()) {
        const std::u16string shown = text.make();
        label.setTooltip(shown);
        const int padding = label.getPadding();
        const Box box{0, 0, label.getWidth() + 2 * padding, label.getHeight() + 2 * padding};
        if (const std::string misfit = overflowOf(box, screen, 0, "the screen"); !misfit.empty()) {
            faults.push_back(describeFault(language + ": tooltip", text, shown, misfit));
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
    for (const UntextedLabel& label : kUntextedLabels) {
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
    std::set<std::string> checked(std::begin(kTextsShownNowhere), std::end(kTextsShownNowhere));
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
