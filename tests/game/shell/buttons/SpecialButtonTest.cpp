/*
 * Checks a button that still answers a press while it is disabled, with a sound and a callback of
 * its own. The fixture builds it from a definition and records the sounds, and the tests press it
 * through leftDown. The return value tells whether the press was used up: true while disabled,
 * false when enabled, so that others may see it too.
 */
#include "game/shell/buttons/SpecialButton.h"

#include "tests/game/shell/buttons/ButtonSounds.h"

#include <gtest/gtest.h>

namespace {

const char* const kButton = R"(
    <SpecialButton id="SPECIAL" x="100" y="100" image="SPECIAL_IMAGE" section="test"
                   clicksound="SOUNDFX_BUTTON_CLICK" soundsection="defaultSection"/>)";

// A special button of 80 x 20 at (100, 100), disabled unless a case enables it.
class SpecialButtonTest : public shelltest::ShellSoundFixture {
protected:
    void SetUp() override {
        ShellSoundFixture::SetUp();
        addPicture("SPECIAL_IMAGE", "test", 80, 80);
        useDialogs(kButton);
        button = make<SpecialButton>("SPECIAL");
        // Only the user data matters here: the ordinary callback stays null, and the
        // disabled-click callback receives the same pointer.
        button->setCallback(&userData, nullptr);
    }

    static void onDisabledClick(void* userData, Sprite* widget) {
        ++disabledClicks;
        lastUserData = userData;
        lastWidget = widget;
    }
    // The callback is a plain function without the fixture at hand, so its record is static. It
    // outlives a test, which is why the tests that count clicks reset the counter first.
    static inline int disabledClicks = 0;
    static inline void* lastUserData = nullptr;
    static inline Sprite* lastWidget = nullptr;

    int userData = 0;
    Holder<SpecialButton> button;
};

TEST_F(SpecialButtonTest, APressOnItWhileDisabledPlaysTheDisabledSoundAndTellsItsCallback) {
    disabledClicks = 0;
    button->setDisabledClickCallback(&onDisabledClick);
    button->setButtonEnabled(false);
    EXPECT_TRUE(button->leftDown(110, 110, 0, false));
    EXPECT_EQ(disabledClicks, 1);
    EXPECT_EQ(lastUserData, &userData) << "the button's own user data";
    EXPECT_EQ(lastWidget, button.get());
    // The button's own click sound comes first even while disabled, and the disabled sound follows
    // it.
    EXPECT_EQ(played(),
              (std::vector<std::string>{"SOUNDFX_BUTTON_CLICK", "SOUNDFX_DISABLED_BUTTON"}));

    EXPECT_FALSE(button->leftDown(300, 110, 0, false)) << "beside it";
    EXPECT_EQ(disabledClicks, 1);
}

TEST_F(SpecialButtonTest, EnabledItPressesAsAnyButtonAndLetsThePressGoOn) {
    disabledClicks = 0;
    button->setDisabledClickCallback(&onDisabledClick);
    EXPECT_FALSE(button->leftDown(110, 110, 0, false));
    EXPECT_EQ(button->getState(), Button::kPressed);
    EXPECT_EQ(disabledClicks, 0);
    EXPECT_EQ(played(), std::vector<std::string>{"SOUNDFX_BUTTON_CLICK"});
}

TEST_F(SpecialButtonTest, WithoutACallbackADisabledPressOnlySounds) {
    button->setButtonEnabled(false);
    EXPECT_TRUE(button->leftDown(110, 110, 0, false));
    // Only the last sound is compared, since the click sound comes before it.
    EXPECT_EQ(played().back(), "SOUNDFX_DISABLED_BUTTON");
}

} // namespace
