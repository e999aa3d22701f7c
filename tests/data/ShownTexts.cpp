#include "tests/data/ShownTexts.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextFormat.h"
#include "game/data/GameDefinitions.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/pieces/PuzzleOptions.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/shell/dialogs/DialogContinue.h"
#include "game/shell/dialogs/DialogFinishCategory.h"
#include "game/shell/dialogs/DialogStartupSettings.h"
#include "game/shell/dialogs/LockedMessage.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/TitleScreen.h"

#include <algorithm>
#include <array>
#include <set>

namespace textsfit {

namespace {

// The most pieces, the most pages, the longest time: the widest numbers the code fills in.
constexpr int kMostPieces = 108;
constexpr int kHelpPages = 5;
constexpr int kLongestMs = (59 * 60 + 59) * 1000;
constexpr int kManyTimes = 9999;
// The longest player name the new-player dialog takes, in its widest letter.
constexpr int kLongestName = 20;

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

} // namespace

const std::u16string& text(const std::string& key) {
    return PropertyStore::getText(key);
}

std::string MadeText::name() const {
    std::string all;
    for (const std::string& key : keys) {
        all += (all.empty() ? "" : "+") + key;
    }
    return all;
}

MadeText plain(const std::string& key) {
    return {{key}, [key] { return text(key); }};
}

MadeText joined(const std::vector<std::string>& keys) {
    return {keys, [keys] {
                std::u16string all;
                for (const std::string& key : keys) {
                    all += text(key);
                }
                return all;
            }};
}

std::span<const UntextedLabel> untextedLabels() {
    return kUntextedLabels;
}

std::span<const char* const> textsShownNowhere() {
    return kTextsShownNowhere;
}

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

} // namespace textsfit
