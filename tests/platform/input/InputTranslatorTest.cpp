/*
 * Feeds hand-made SDL events to an input translator and checks the Windows-style messages it puts
 * in a queue. The fixture owns both objects: its helpers build one event each and pass it straight
 * to the translator, and drain() or sent() then empties the queue for comparison. Tables cover
 * keys, UTF-8 decoding, click counts and pointer scaling, while single tests follow state that
 * lasts between events, such as held buttons and waiting moves. Mouse messages also depend on
 * SDL's global modifier state, which the fixture clears before and after each test.
 */
#include "platform/input/InputTranslator.h"

#include "tests/support/CaseNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// A message cut down to the two fields the tables compare. Positions and key flags travel in
// lParam, so tests that care about them read the full messages from drain() instead.
struct Sent {
    std::uint32_t message;
    std::uintptr_t wParam;
    bool operator==(const Sent&) const = default;
};

// Lets GoogleTest print readable values when a comparison fails. std::hex stays in force on the
// stream, so std::dec has to follow before wParam is written.
std::ostream& operator<<(std::ostream& out, const Sent& sent) {
    return out << "{0x" << std::hex << sent.message << ", " << std::dec << sent.wParam << "}";
}

// Synthetic host events go straight into a translator; what comes out of the queue is checked.
class InputTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The modifier state belongs to SDL and not to the fixture, so a Shift set by one test
        // would otherwise show up in another test's mouse messages.
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Reading removes the messages, so a second call returns only what was translated since the
    // first.
    std::vector<Message> drain() {
        std::vector<Message> out;
        Message message;
        while (queue.peek(message)) {
            out.push_back(message);
        }
        return out;
    }
    // Empties the queue through drain(), so a test can look at one batch either in this short form
    // or in full, not both.
    std::vector<Sent> sent() {
        std::vector<Sent> out;
        for (const Message& message : drain()) {
            out.push_back({message.message, message.wParam});
        }
        return out;
    }

    // The modifiers travel inside the key event itself, so key tests need no SDL_SetModState call.
    void key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0,
             SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        event.key.keysym.scancode = scancode;
        translator.translate(event, queue);
    }
    void text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event holds its text in a small fixed array. The copy is cut to fit and stays
        // terminated, so a longer text would lose its end.
        SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
        translator.translate(event, queue);
    }
    // An SDL button event has no field for modifiers. Tests that want Shift or Ctrl on a click set
    // them with SDL_SetModState first.
    void button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1) {
        SDL_Event event{};
        event.type = type;
        event.button.button = which;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        translator.translate(event, queue);
    }
    // The state is a mask of the buttons held during the move, and the translator takes its own
    // record of held buttons from it.
    void motion(int x, int y, Uint32 state = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = state;
        translator.translate(event, queue);
    }
    void windowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.data1 = data1;
        event.window.data2 = data2;
        translator.translate(event, queue);
    }

    MessageQueue queue;
    // Until a test sets a pointer mapping, positions pass through unchanged.
    InputTranslator translator;
};

struct KeyCase {
    const char* what;
    Uint32 type;
    SDL_Keycode sym;
    Uint16 mod;
    // An empty list means that the key must send nothing.
    std::vector<Sent> expected;
};

// Takes the parameter interface alone because the fixture is already a test class; TestWithParam
// would bring in a second testing::Test base.
class InputTranslationKeys : public InputTranslation,
                             public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InputTranslationKeys, BecomeVirtualKeyMessages) {
    const KeyCase& c = GetParam();
    key(c.type, c.sym, c.mod);
    EXPECT_EQ(sent(), c.expected) << c.what;
}

// Enter, Backspace, Tab and Escape send their character along with the key press, while a letter
// sends only the key, since its character arrives as a text event. Alt turns a key into a system
// key and suppresses the character, but not when Ctrl is down as well: many layouts type with that
// pair as AltGr. Releasing Alt is a system key even though the event no longer lists Alt as held.
INSTANTIATE_TEST_SUITE_P(
    Table, InputTranslationKeys,
    ::testing::Values(
        KeyCase{"a letter is its upper-case code", SDL_KEYDOWN, SDLK_a, 0, {{WM_KEYDOWN, 'A'}}},
        KeyCase{"with Shift too", SDL_KEYUP, SDLK_z, KMOD_LSHIFT, {{WM_KEYUP, 'Z'}}},
        KeyCase{"a digit is its code", SDL_KEYDOWN, SDLK_7, 0, {{WM_KEYDOWN, '7'}}},
        KeyCase{"left Ctrl", SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL, {{WM_KEYDOWN, 17}}},
        KeyCase{"right Ctrl", SDL_KEYDOWN, SDLK_RCTRL, KMOD_RCTRL, {{WM_KEYDOWN, 17}}},
        KeyCase{"right Shift", SDL_KEYDOWN, SDLK_RSHIFT, KMOD_RSHIFT, {{WM_KEYDOWN, 16}}},
        KeyCase{"F9 reloads texts", SDL_KEYDOWN, SDLK_F9, 0, {{WM_KEYDOWN, 120}}},
        KeyCase{"an arrow", SDL_KEYDOWN, SDLK_LEFT, 0, {{WM_KEYDOWN, VK_LEFT}}},
        KeyCase{"a keypad digit", SDL_KEYDOWN, SDLK_KP_0, 0, {{WM_KEYDOWN, VK_NUMPAD0}}},
        KeyCase{"Enter adds its character",
                SDL_KEYDOWN,
                SDLK_RETURN,
                0,
                {{WM_KEYDOWN, 13}, {WM_CHAR, 13}}},
        KeyCase{"so does the keypad Enter",
                SDL_KEYDOWN,
                SDLK_KP_ENTER,
                0,
                {{WM_KEYDOWN, 13}, {WM_CHAR, 13}}},
        KeyCase{"Backspace", SDL_KEYDOWN, SDLK_BACKSPACE, 0, {{WM_KEYDOWN, 8}, {WM_CHAR, 8}}},
        KeyCase{"Tab", SDL_KEYDOWN, SDLK_TAB, 0, {{WM_KEYDOWN, 9}, {WM_CHAR, 9}}},
        KeyCase{"Escape", SDL_KEYDOWN, SDLK_ESCAPE, 0, {{WM_KEYDOWN, 27}, {WM_CHAR, 27}}},
        KeyCase{"a released Enter makes no character", SDL_KEYUP, SDLK_RETURN, 0, {{WM_KEYUP, 13}}},
        KeyCase{"Alt+Enter is a system key without a character",
                SDL_KEYDOWN,
                SDLK_RETURN,
                KMOD_LALT,
                {{WM_SYSKEYDOWN, 13}}},
        KeyCase{"the Alt key itself goes down as a system key",
                SDL_KEYDOWN,
                SDLK_LALT,
                KMOD_LALT,
                {{WM_SYSKEYDOWN, 18}}},
        KeyCase{"and comes up as one", SDL_KEYUP, SDLK_RALT, 0, {{WM_SYSKEYUP, 18}}},
        KeyCase{"a key released under Alt", SDL_KEYUP, SDLK_x, KMOD_RALT, {{WM_SYSKEYUP, 'X'}}},
        KeyCase{"Ctrl+Alt is no system key",
                SDL_KEYDOWN,
                SDLK_q,
                KMOD_RALT | KMOD_LCTRL,
                {{WM_KEYDOWN, 'Q'}}},
        KeyCase{"a key the game has no code for", SDL_KEYDOWN, SDLK_VOLUMEUP, 0, {}}),
    NamedBy<&KeyCase::what>());

TEST_F(InputTranslation, AHeldKeyRepeatsAsFurtherKeyDowns) {
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, 1);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    const std::vector<Message> messages = drain();
    // Press and repeat give a key message and a character each and the release gives one message:
    // 2 + 2 + 1 = 5. The repeat's key message is therefore at index 2.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[2].message, WM_KEYDOWN);
    EXPECT_EQ(messages[3].message, WM_CHAR);
    EXPECT_EQ(messages[4].message, WM_KEYUP);

    // Bit 30 of lParam tells whether the key was already down before this message, and the low 16
    // bits hold the repeat count.
    constexpr std::intptr_t wasDown = std::intptr_t(1) << 30;
    EXPECT_EQ(messages[0].lParam & wasDown, 0) << "first press";
    EXPECT_NE(messages[2].lParam & wasDown, 0) << "repeat";
    EXPECT_EQ(messages[0].lParam & 0xFFFF, 1) << "repeat count";
}

TEST_F(InputTranslation, AKeyOfAnotherLayoutTakesTheCodeOfItsPlace) {
    // A German layout's "ä" sits where the apostrophe key is.
    key(SDL_KEYDOWN, 0xE4, KMOD_NONE, 0, SDL_SCANCODE_APOSTROPHE);
    // The key code 0xE4 has no virtual key of its own, so the scancode decides, and the
    // apostrophe's place gives VK_OEM_7.
    EXPECT_EQ(sent(), (std::vector<Sent>{{WM_KEYDOWN, VK_OEM_7}}));
}

TEST_F(InputTranslation, TypedTextBecomesSingleByteCharacters) {
    // The bytes C3 A9 decode to U+00E9 and are sent as the single byte 0xE9; C3 BF likewise
    // becomes 0xFF, the largest value one byte can hold. The euro sign is U+20AC and the emoji
    // lies higher still, so both are dropped rather than cut down to a wrong character.
    text("a\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xBF");
    EXPECT_EQ(sent(),
              (std::vector<Sent>{{WM_CHAR, 'a'}, {WM_CHAR, 0xE9}, {WM_CHAR, ' '}, {WM_CHAR, 0xFF}}))
        << "the euro sign and the emoji cannot be typed into the game";
}

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

class InputTranslationUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(InputTranslationUtf8, DecodesValidCharactersAndSkipsTheRest) {
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected);
}

// Being well formed is not enough: C0 AF would be a two-byte "/", ED A0 80 would be the surrogate
// U+D800, and F4 90 80 80 would be U+110000, one past the last code point. All of these are
// skipped. A broken sequence must not swallow the valid byte after it, so C3 followed by "x" still
// gives "x".
INSTANTIATE_TEST_SUITE_P(Table, InputTranslationUtf8,
                         ::testing::Values(Utf8Case{"plain letters", "abc", U"abc"},
                                           Utf8Case{"two bytes", "\xC3\xA9", U"\u00E9"},
                                           Utf8Case{"three bytes", "\xE2\x82\xAC", U"\u20AC"},
                                           Utf8Case{"four bytes", "\xF0\x9F\x98\x80",
                                                    U"\U0001F600"},
                                           Utf8Case{"a stray continuation", "\x80x", U"x"},
                                           Utf8Case{"an overlong slash", "\xC0\xAFx", U"x"},
                                           Utf8Case{"a surrogate", "\xED\xA0\x80x", U"x"},
                                           Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", U""},
                                           Utf8Case{"cut at the end", "x\xC3", U"x"},
                                           Utf8Case{"cut before a letter", "\xC3x", U"x"},
                                           Utf8Case{"bytes never used", "\xFF\xFEy", U"y"}),
                         NamedBy<&Utf8Case::what>());

struct ClickCase {
    Uint8 clicks;
    std::uint32_t expected;
};

class InputTranslationClicks : public InputTranslation,
                               public ::testing::WithParamInterface<ClickCase> {};

// SDL keeps counting quick clicks upwards, so the even counts are the double clicks. A third click
// is a plain press again, and a fourth completes a second double click.
TEST_P(InputTranslationClicks, EverySecondClickIsADoubleClick) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6, GetParam().clicks);
    EXPECT_EQ(sent(), (std::vector<Sent>{{GetParam().expected, MK_LBUTTON}}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputTranslationClicks,
    ::testing::Values(ClickCase{1, WM_LBUTTONDOWN}, ClickCase{2, WM_LBUTTONDBLCLK},
                      ClickCase{3, WM_LBUTTONDOWN}, ClickCase{4, WM_LBUTTONDBLCLK}),
    [](const auto& info) { return caseName("click " + std::to_string(info.param.clicks)); });

// wParam describes the state after the event: a press includes its own button and a release leaves
// it out. When the left button comes up with the right one still held and Ctrl down, the result is
// MK_RBUTTON | MK_CONTROL.
TEST_F(InputTranslation, ButtonsCarryTheKeysHeldAfterThemAndHoldTheCapture) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    EXPECT_EQ(translator.heldButtons(), MK_LBUTTON);
    SDL_SetModState(KMOD_LSHIFT);
    // The click count of 2 makes this press a right double click.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21, 2);
    SDL_SetModState(KMOD_RCTRL);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22);
    SDL_SetModState(KMOD_NONE);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 13, 23);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 14, 24);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 14, 24);

    const std::vector<Message> messages = drain();
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(messages[0].wParam, MK_LBUTTON);
    EXPECT_EQ(messages[0].lParam, packPoint(10, 20));
    EXPECT_EQ(messages[1].message, WM_RBUTTONDBLCLK);
    EXPECT_EQ(messages[1].wParam, MK_LBUTTON | MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(messages[2].message, WM_LBUTTONUP);
    EXPECT_EQ(messages[2].wParam, MK_RBUTTON | MK_CONTROL);
    EXPECT_EQ(messages[3].message, WM_RBUTTONUP);
    // The last button is up and the modifiers were cleared before the event, so nothing is left to
    // report.
    EXPECT_EQ(messages[3].wParam, 0u);
    EXPECT_EQ(messages[4].message, WM_MBUTTONDOWN);
    EXPECT_EQ(messages[4].wParam, MK_MBUTTON);
    EXPECT_EQ(messages[5].message, WM_MBUTTONUP);
    EXPECT_EQ(translator.heldButtons(), 0u) << "the capture ends with the last button";
}

TEST_F(InputTranslation, ASideButtonIsHeldButSendsNothing) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1);
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(translator.heldButtons(), MK_XBUTTON1);
    // No press of the left button was ever seen, yet the move reports it as held. The mask in the
    // move replaces the record instead of adding to it.
    motion(2, 2, SDL_BUTTON_X1MASK | SDL_BUTTON_LMASK);
    EXPECT_EQ(sent(), (std::vector<Sent>{{WM_MOUSEMOVE, MK_XBUTTON1 | MK_LBUTTON}}));
    // An empty mask clears the side button without a release event, so a lost release cannot leave
    // the capture on for good.
    motion(3, 3, 0);
    drain();
    EXPECT_EQ(translator.heldButtons(), 0u) << "a release missed elsewhere ends the capture";
}

// A move replaces the waiting one only while that is the newest message in the queue. Three moves
// shrink to (3, 4), the press stays behind them, and the two later moves shrink to (7, 8). Merging
// across the press would break the order of movement and click.
TEST_F(InputTranslation, WaitingMovesMergeIntoTheLatest) {
    motion(1, 1);
    motion(2, 2);
    motion(3, 4);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4);
    motion(5, 6, SDL_BUTTON_LMASK);
    motion(7, 8, SDL_BUTTON_LMASK);

    const std::vector<Message> messages = drain();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(messages[0].lParam, packPoint(3, 4));
    EXPECT_EQ(messages[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(messages[2].message, WM_MOUSEMOVE);
    EXPECT_EQ(messages[2].lParam, packPoint(7, 8));
    EXPECT_EQ(messages[2].wParam, MK_LBUTTON);

    motion(9, 9);
    ASSERT_EQ(drain().size(), 1u) << "a move after the queue was read is a new message";
}

struct PointerCase {
    const char* what;
    int windowWidth;
    int windowHeight;
    int x;
    int y;
    // Negative positions wrap around: -5 is packed as 65536 - 5 = 65531.
    unsigned expectedX; // as the packed 16-bit value
    unsigned expectedY;
};

class InputTranslationPointer : public InputTranslation,
                                public ::testing::WithParamInterface<PointerCase> {};

TEST_P(InputTranslationPointer, ArrivesInScreenPixels) {
    const PointerCase& c = GetParam();
    translator.setPointerMapping(
        [&] { return ScreenMapping(c.windowWidth, c.windowHeight, 800, 600); });
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y);
    const std::vector<Message> messages = drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(lowWord(messages[0].lParam), c.expectedX) << c.what;
    EXPECT_EQ(highWord(messages[0].lParam), c.expectedY) << c.what;
}

// In the 1920x1080 window the scale is 1.8 and the picture starts at x = 240. Window x 960 gives
// 720 / 1.8 = 400. On the left bar, x 100 gives -140 / 1.8 = -77.8, which rounds down to -78 and
// is packed as 65536 - 78. At twice the size, 801 / 2 rounds down to 400.
INSTANTIATE_TEST_SUITE_P(
    Table, InputTranslationPointer,
    ::testing::Values(
        PointerCase{"a window of the screen's size", 800, 600, 123, 456, 123, 456},
        PointerCase{"captured left of and above the window", 800, 600, -5, -1, 65531, 65535},
        PointerCase{"captured right of and below the window", 800, 600, 900, 700, 900, 700},
        PointerCase{"full screen at twice the size", 1600, 1200, 801, 1199, 400, 599},
        PointerCase{"wide full screen, on the picture", 1920, 1080, 240 + 720, 540, 400, 300},
        PointerCase{"wide full screen, on the left bar", 1920, 1080, 100, 540, 65536 - 78, 300},
        PointerCase{"wide full screen, right edge", 1920, 1080, 1680, 1080, 800, 600}),
    NamedBy<&PointerCase::what>());

TEST_F(InputTranslation, WindowEventsBecomeWindowMessages) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    windowEvent(SDL_WINDOWEVENT_MOVED, 30, 40);
    // A change of size alone sends nothing, so the ten events here give nine messages. WM_SIZE
    // comes only from minimizing, restoring and maximizing.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit of the whole application gives the same WM_CLOSE as closing the window, hence the two
    // at the end of the list.
    translator.translate(quit, queue);

    const std::vector<Message> messages = drain();
    const std::vector<Sent> expected{{WM_SETFOCUS, 0},
                                     {WM_KILLFOCUS, 0},
                                     {WM_SIZE, SIZE_MINIMIZED},
                                     {WM_SIZE, SIZE_RESTORED},
                                     {WM_SIZE, SIZE_MAXIMIZED},
                                     {WM_PAINT, 0},
                                     {WM_MOVE, 0},
                                     {WM_CLOSE, 0},
                                     {WM_CLOSE, 0}};
    // Has to stop the test on a mismatch, because the loop below indexes the messages by the
    // expected count.
    ASSERT_EQ(messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        EXPECT_EQ((Sent{messages[i].message, messages[i].wParam}), expected[i]) << i;
    }
    // A move of the window carries its new position in lParam, which the comparison above leaves
    // out.
    EXPECT_EQ(messages[6].lParam, packPoint(30, 40));
}

} // namespace
