#include "framework/widgets/text/InputLabel.h"

#include "framework/core/files/FilePaths.h"
#include "framework/core/frames/HandlerScheduler.h"
#include "framework/core/objects/TextConversion.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/text/Label.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;

constexpr int kLetterWidth = 10;

struct Calls {
    int changes = 0;
    int enters = 0;
    int escapes = 0;
};

void countChange(void* calls, Sprite*) {
    ++static_cast<Calls*>(calls)->changes;
}
void countEnter(void* calls, InputLabel*) {
    ++static_cast<Calls*>(calls)->enters;
}
void countEscape(void* calls, InputLabel*) {
    ++static_cast<Calls*>(calls)->escapes;
}

// Fields at (10, 20), 200 x 20, showing their text in a font whose letters are 10 wide, with a
// 2 x 12 cursor.
class InputLabelTest : public testing::Test {
protected:
    InputLabelTest() {
        Holder<MemoryBuffer32> glyphs = filledImage(1, 2, 0xFFFFFFFF);
        std::vector<fonttest::TestGlyph> letters;
        for (char c = 'A'; c <= 'Z'; ++c) {
            letters.push_back({std::string(1, c), 0, 0, 1, 2, kLetterWidth});
        }
        resources.add("font", "fonts", fonttest::makeGlyphSet("", letters, glyphs.get()).get());
        resources.add("tall", "fonts",
                      fonttest::makeGlyphSet(R"(lineheight="16")", letters, glyphs.get()).get());
        resources.add("cursor", "pictures", filledImage(2, 12, 0xFFFFFFFF).get());
    }

    Holder<InputLabel> make(const std::string& attributes = "", const std::string& label = kLabel) {
        Holder<InputLabel> field = widgettest::makeFromText<InputLabel>(
            R"(<InputLabel id="f" x="10" y="20" width="200" height="20" cursorimage="cursor"
                section="pictures" )" +
                attributes + ">" + label + "</InputLabel>",
            "f");
        field->setCallback(&calls, &countChange);
        field->setEnterCallback(&calls, &countEnter);
        field->setEscapeCallback(&calls, &countEscape);
        return field;
    }
    Holder<InputLabel> typing(const std::string& attributes = "") {
        Holder<InputLabel> field = make(attributes);
        field->setInputEnabled(true);
        calls = {};
        return field;
    }

    static constexpr const char* kLabel =
        R"(<Label id="label" x="3" font="font" section="fonts"/>)";

    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
    Calls calls;
};

// Steps a node and what lies below it, as the scene does: suspended nodes are passed over.
class TreeStepper : public SceneHandler {
public:
    explicit TreeStepper(GameNode& root)
        : root_(root) {}
    void update(int elapsedMs) override { step(root_, elapsedMs); }

private:
    static void step(GameNode& node, int elapsedMs) {
        if (node.isSuspended()) {
            return;
        }
        node.step(elapsedMs);
        for (GameNode* child = node.getFirstChild(); child; child = child->getNextSibling()) {
            step(*child, elapsedMs);
        }
    }
    GameNode& root_;
};

// Runs frames of 20 ms on a hand-moved clock, stepping the field as its scene would.
class FrameClock {
public:
    explicit FrameClock(GameNode& field)
        : scheduler_(FrameScheduler::create()) {
        scheduler_->setFramesPerSecond(50);
        scheduler_->addHandler(new TreeStepper(field));
    }
    ~FrameClock() { HandlerScheduler::releaseInstance(); }

    // The cursor in each of `frames` frames: '#' shown, '.' not.
    std::string run(int frames, const InputLabel& field) {
        std::string seen;
        for (int frame = 0; frame < frames; ++frame) {
            scheduler_->tick();
            const Sprite* cursor = field.getCursor();
            seen += cursor->isVisible() && cursor->getAlpha() == 255 ? '#' : '.';
        }
        return seen;
    }

private:
    ManualClock clock_;
    FrameScheduler* scheduler_;
};

std::string repeated(int count, char c) {
    return std::string(static_cast<std::size_t>(count), c);
}

TEST_F(InputLabelTest, TheCursorBlinksWhileTyping) {
    Holder<InputLabel> field = make(R"(durationon="100" durationoff="300")");
    FrameClock frames(*field);
    EXPECT_EQ(frames.run(5, *field), ".....") << "hidden until typing starts";

    // Shown for "durationoff" (15 frames of 20 ms), hidden for "durationon" and the frame the
    // fade back in takes (6 frames).
    field->setInputEnabled(true);
    const std::string cycle = repeated(15, '#') + repeated(6, '.');
    EXPECT_EQ(frames.run(43, *field), "." + cycle + cycle);

    // Ending typing hides the cursor and holds its blink where it was.
    field->setInputEnabled(false);
    EXPECT_EQ(frames.run(20, *field), repeated(20, '.'));
    EXPECT_FALSE(field->getCursor()->isVisible());
    EXPECT_TRUE(field->getCursor()->isSuspended());

    // New times start the blink afresh, and only the new blink goes on.
    field->setInputEnabled(true);
    field->setCursorDurations(60, 60);
    const std::string quick = repeated(3, '#') + repeated(4, '.');
    EXPECT_EQ(frames.run(22, *field), "." + quick + quick + quick);
}

enum class Key { Down, Up };

struct KeyCase {
    const char* name;
    bool typing;
    Key event;
    int key;
    bool consumed;
    std::u16string text; // after the key, from "AB"
    bool typingAfter;
    Calls calls;
};

TEST_F(InputLabelTest, KeysWhileTypingAndNot) {
    const KeyCase cases[] = {
        // While typing, key-downs go on to the others; while not, the field takes them all.
        {"a key down while typing", true, Key::Down, 'A', false, u"AB", true, {}},
        {"a key down while not typing", false, Key::Down, 'A', true, u"AB", false, {}},
        {"a key up while not typing", false, Key::Up, InputLabel::kEnter, false, u"AB", false, {}},
        {"another key up while typing", true, Key::Up, 'A', true, u"AB", true, {}},
        {"backspace", true, Key::Up, InputLabel::kBackspace, true, u"A", true, {1, 0, 0}},
        {"enter", true, Key::Up, InputLabel::kEnter, true, u"AB", false, {0, 1, 0}},
        {"escape", true, Key::Up, InputLabel::kEscape, true, u"AB", false, {0, 0, 1}},
    };
    for (const KeyCase& test : cases) {
        Holder<InputLabel> field = make(R"(text="AB")");
        field->setInputEnabled(test.typing);
        calls = {};
        const bool consumed =
            test.event == Key::Down ? field->keyDown(test.key) : field->keyUp(test.key);
        EXPECT_EQ(consumed, test.consumed) << test.name;
        EXPECT_EQ(field->getText(), test.text) << test.name;
        EXPECT_EQ(field->isInputEnabled(), test.typingAfter) << test.name;
        EXPECT_EQ(calls.changes, test.calls.changes) << test.name;
        EXPECT_EQ(calls.enters, test.calls.enters) << test.name;
        EXPECT_EQ(calls.escapes, test.calls.escapes) << test.name;
    }
}

TEST_F(InputLabelTest, EnterEndsTypingOnce) {
    Holder<InputLabel> field = typing();
    EXPECT_TRUE(field->keyUp(InputLabel::kEnter));
    EXPECT_FALSE(field->getCursor()->isVisible());
    EXPECT_FALSE(field->keyUp(InputLabel::kEnter)) << "no longer typing";
    EXPECT_EQ(calls.enters, 1);

    // Backspace on an empty text is taken and changes nothing.
    field->setInputEnabled(true);
    field->setText(u"");
    calls = {};
    EXPECT_TRUE(field->keyUp(InputLabel::kBackspace));
    EXPECT_EQ(calls.changes, 0);
}

TEST_F(InputLabelTest, TypedCharactersFromTheFontsSetOnly) {
    const struct {
        int code;
        bool accepted;
    } cases[] = {
        {'A', true},
        {'z', true},
        {'7', true},
        {' ', true},
        {'.', true},
        {'\'', true},
        // Characters the fonts have no glyph for.
        {'"', false},
        {'_', false},
        {'<', false},
        {'\\', false},
        {'&', false},
        // Latin-1 letters are in the set as they are, not sign-extended.
        {0xE9, true},
        {0xC0, true},
        {0xFF, true},
        {0xA0, false},
        {0xD7, false},
        // Beyond the 8-bit set: cut to their low byte they would pass as "A" and "\xE9".
        {0x141, false},
        {0x1E9, false},
        {0xFFE9, false},
        // Control characters that come with their keys, and nonsense.
        {InputLabel::kBackspace, false},
        {InputLabel::kEnter, false},
        {-1, false},
    };
    for (const auto& test : cases) {
        Holder<InputLabel> field = typing();
        EXPECT_EQ(field->character(test.code), test.accepted) << std::hex << test.code;
        const std::u16string expected =
            test.accepted ? std::u16string(1, static_cast<char16_t>(test.code)) : u"";
        EXPECT_EQ(field->getText(), expected) << std::hex << test.code;
        EXPECT_EQ(calls.changes, test.accepted ? 1 : 0);
    }

    Holder<InputLabel> idle = make();
    EXPECT_FALSE(idle->character('A')) << "not while not typing";
    EXPECT_EQ(idle->getText(), u"");
}

TEST_F(InputLabelTest, TheMaximumLengthStopsTyping) {
    Holder<InputLabel> limited = typing(R"(maxlength="12")");
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(limited->character('A'));
    }
    EXPECT_FALSE(limited->character('A'));
    EXPECT_EQ(limited->getText().size(), 12u);

    // A longer text given by the owner is kept, but the player cannot add to it.
    limited->setText(u"ABCDEFGHIJKLMN");
    EXPECT_FALSE(limited->character('A'));
    EXPECT_EQ(limited->getText(), u"ABCDEFGHIJKLMN");

    Holder<InputLabel> unlimited = typing();
    EXPECT_EQ(unlimited->getMaxLength(), InputLabel::kNoLimit);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(unlimited->character('B'));
    }
}

TEST_F(InputLabelTest, APressOnTheFieldStartsTypingAndOneElsewhereEndsIt) {
    Holder<InputLabel> field = make();
    // The box is the field's position and size, whatever its anchor.
    field->setAnchor(Sprite::kCenter);
    EXPECT_TRUE(field->leftDown(10, 20, 1, false));
    EXPECT_TRUE(field->isInputEnabled());
    EXPECT_TRUE(field->getCursor()->isVisible());
    EXPECT_FALSE(field->getCursor()->isSuspended());
    EXPECT_FALSE(field->leftDown(210, 30, 1, false));
    EXPECT_FALSE(field->isInputEnabled());
    EXPECT_FALSE(field->getCursor()->isVisible());
}

TEST_F(InputLabelTest, TheTextShowsInTheLabelWithTheCursorAtItsEnd) {
    Holder<InputLabel> field = make(R"(text="AB")");
    Label* label = field->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), field.get());
    EXPECT_EQ(label->getText(), u"AB");
    field->setInputEnabled(true);
    field->character('C');
    EXPECT_EQ(label->getText(), u"ABC");

    Holder<Painter> painter(filledImage(4, 4, 0)->createPainter());
    field->draw(*painter);
    EXPECT_EQ(field->getCursor()->getX(), 3 + 3 * kLetterWidth);
    EXPECT_EQ(field->getCursor()->getY(), 0);
}

// Where the label puts the text's line, and where the 12 pixel cursor then stands.
struct CursorLineCase {
    const char* what;
    const char* label;
    int cursorY;
};

class InputLabelCursorLineTest : public InputLabelTest,
                                 public testing::WithParamInterface<CursorLineCase> {};

TEST_P(InputLabelCursorLineTest, TheCursorStandsOnTheTextsLine) {
    Holder<InputLabel> field = make(R"(text="AB")", GetParam().label);
    field->setInputEnabled(true);
    Holder<Painter> painter(filledImage(4, 4, 0)->createPainter());
    field->draw(*painter);
    EXPECT_EQ(field->getCursor()->getY(), GetParam().cursorY);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputLabelCursorLineTest,
    testing::Values(
        // A 16 pixel line at y 5: the cursor from 7 to 19, centred on it.
        CursorLineCase{"a line at the top of its label",
                       R"(<Label id="label" x="3" y="5" font="tall" section="fonts"/>)", 7},
        // The line lies at 2 + (30 - 16) / 2 = 9 in the field.
        CursorLineCase{"a line in the middle of its label",
                       R"(<Label id="label" x="3" y="2" width="150" height="30" alignv="center"
                          font="tall" section="fonts"/>)",
                       11},
        // A 2 pixel line at the field's top would put the cursor above the field.
        CursorLineCase{"a line shorter than the cursor at the field's top",
                       R"(<Label id="label" x="3" font="font" section="fonts"/>)", 0}),
    NamedBy<&CursorLineCase::what>());

TEST_F(InputLabelTest, WithoutALabelTheTextIsStillKeptAndEdited) {
    Holder<InputLabel> field = make(R"(text="AB")", "");
    EXPECT_EQ(field->getLabel(), nullptr);
    field->setInputEnabled(true);
    EXPECT_TRUE(field->character('C'));
    EXPECT_TRUE(field->keyUp(InputLabel::kBackspace));
    EXPECT_TRUE(field->keyUp(InputLabel::kBackspace));
    EXPECT_EQ(field->getText(), u"A");
    Holder<Painter> painter(filledImage(4, 4, 0)->createPainter());
    field->draw(*painter);
    EXPECT_EQ(field->getCursor()->getX(), 0);
}

TEST_F(InputLabelTest, TheDefinitionSetsTheBlinkTimes) {
    const struct {
        const char* attributes;
        int on;
        int off;
    } cases[] = {
        {"", 500, 500},
        {R"(durationon="300")", 300, 300},
        {R"(durationon="300" durationoff="200")", 300, 200},
        // Without "durationon", "durationoff" is not read.
        {R"(durationoff="200")", 500, 500},
    };
    for (const auto& test : cases) {
        Holder<InputLabel> field = make(test.attributes);
        EXPECT_EQ(field->getDurationOn(), test.on) << test.attributes;
        EXPECT_EQ(field->getDurationOff(), test.off) << test.attributes;
    }
}

TEST_F(InputLabelTest, AReplacedCursorLeavesTheField) {
    Holder<InputLabel> field = typing();
    Holder<Sprite> first(field->getCursor());
    Holder<MemoryBuffer32> wide = filledImage(4, 12, 0xFFFFFFFF);
    field->setCursorImage(wide.get());
    EXPECT_NE(field->getCursor(), first.get());
    EXPECT_EQ(field->getCursor()->getImage(), wide.get());
    EXPECT_EQ(field->getCursor()->getParent(), field.get());
    EXPECT_TRUE(field->getCursor()->isVisible()) << "typing goes on with the new cursor";
    // The old one is neither shown nor blinking any more.
    EXPECT_TRUE(first->isRemoved());
    EXPECT_FALSE(first->hasActions());

    Holder<Sprite> second(field->getCursor());
    field->setCursorImage(nullptr);
    EXPECT_EQ(field->getCursor(), nullptr);
    EXPECT_TRUE(second->isRemoved());
    EXPECT_FALSE(second->hasActions());
    Holder<Painter> painter(filledImage(4, 4, 0)->createPainter());
    field->draw(*painter);
}

// The player's name, typed into the field, names the player's save-game folder. A name of
// dots only must still name a folder of its own inside the save games, never the save games
// themselves or the folder above them.
TEST_F(InputLabelTest, ANameOfDotsStaysInsideTheSaveGames) {
    ScratchFolder scratch;
    PlayerManager::create();
    for (const std::u16string name : {u".", u"..", u"...", u". ."}) {
        Holder<InputLabel> field = typing();
        for (char16_t c : name) {
            ASSERT_TRUE(field->character(c));
        }
        const std::string path =
            PlayerManager::get()->saveGamePath("puzzle", wideToNarrow(field->getText()));
        const std::filesystem::path folder = std::filesystem::path(path).lexically_normal();
        EXPECT_EQ(folder.parent_path().parent_path(), PlayerManager::kSaveGamesFolder) << path;
        EXPECT_TRUE(std::filesystem::is_directory(userFilePath(folder.parent_path().string())))
            << path;
    }
    PlayerManager::releaseInstance();
}

} // namespace
