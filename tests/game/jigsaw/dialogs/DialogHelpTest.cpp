/*
 * Drives the help dialog on a headless game screen by mouse clicks and checks its page text,
 * footer, buttons and scrolling. Each test stores page texts under the keys that helpDefinition
 * writes, builds a definition with the number of pages it wants, opens the dialog and runs frames
 * so that the clicks take effect. The texts must be stored before a page is shown. Click positions
 * are fixed screen coordinates derived from the definition and the picture sizes, so a change to
 * one needs a change to the others.
 */
#include "game/jigsaw/dialogs/DialogHelp.h"

#include "framework/core/config/PropertyStore.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/panels/ScrollPanel.h"
#include "framework/widgets/text/Label.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"
#include "tests/game/jigsaw/support/DialogInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The help dialog at (150, 80) with `pages` pages whose keys are "PAGE0", "PAGE1", ...; its
// text panel at (170, 140) shows 200 pixels of text beside a scroll bar whose step down is at
// (578, 332); PREV, NEXT and OK at y 475, x 210, 310 and 570.
std::string helpDefinition(int pages, const std::string& footer = R"(format="Page %d of %d")") {
    // Each page is a pair, the word "page" and the text's key. The key numbers start at 0, while
    // the footer shown to the player counts from 1.
    std::string text;
    for (int page = 0; page < pages; ++page) {
        text += R"(<Vector><String value="page"/><String value="PAGE)" + std::to_string(page) +
                R"("/></Vector>)";
    }
    // `footer` is pasted into the opening tag as a whole attribute, so a caller can pass a
    // `format` text or a `formatid` key.
    return R"(<DialogHelp id="DIALOGHELP" x="150" y="80" width="500" height="440" )" + footer +
           R"(>
        <Vector id="text">)" +
           text + R"(</Vector>
        <Vector id="components">
            <ScrollPanel id="1" name="HELPTEXT_PANEL" x="20" y="60" width="400" height="200">
                <Vector id="panelcomponents">
                    <Label id="1" name="HELPCONTENT" width="380" font="F" section="t" wrapstyle="wordwrap"/>
                </Vector>
                <Slider id="scrollbar_vertical" image="TALL" section="t" vertical="true">
                    <Button id="button" image="STEP" section="t"/>
                    <Button id="incbutton" image="STEP" section="t"/>
                    <Button id="decbutton" image="STEP" section="t"/>
                </Slider>
            </ScrollPanel>
            <Label id="2" name="PAGEFOOTER" x="200" y="300" width="200" height="20"/>
            <Button id="3" name="PREV_BUTTON" x="20" y="380" image="BUTTON" section="t"/>
            <Button id="4" name="NEXT_BUTTON" x="120" y="380" image="BUTTON" section="t"/>
            <Button id="5" name="OK_BUTTON" x="380" y="380" image="BUTTON" section="t"/>
        </Vector>
    </DialogHelp>)";
}

// The dialog's y 80, the buttons' y 380 and 15 pixels into the button.
constexpr int kButtonsY = 475;
// The dialog's x 150, the button's own x 20 and half of the 80-pixel picture; NEXT and OK follow
// the same sum with 120 and 380.
constexpr int kPrevX = 210;
constexpr int kNextX = 310;
constexpr int kOkX = 570;
// The text panel starts at x 170 and is 400 wide, so the 16-pixel bar begins at 570 and its middle
// is 578.
constexpr int kScrollDownX = 578;
// The panel ends at y 80 + 60 + 200 = 340; this is 8 pixels above that, inside the step-down
// button.
constexpr int kScrollDownY = 332;
// 12-pixel lines, and 38 words of 10 pixels to a 380-pixel line.
constexpr int kLineHeight = 12;

// Words of "x", enough for `lines` lines of the panel.
std::u16string linesOfText(int lines) {
    // A word is an 8-pixel glyph and a space 2, so 38 words take 38 * 8 + 37 * 2 = 378 pixels. A
    // 39th would need 388 and wraps in the 380-pixel label.
    std::u16string text;
    for (int word = 0; word < lines * 38; ++word) {
        text += word == 0 ? u"x" : u" x";
    }
    return text;
}

class DialogHelpTest : public jigsawtest::GameScreenFixture {
protected:
    // Pictures and font go in before any test builds a dialog, since the definition refers to them
    // by name. The screen comes last and is the host that the dialogs open on.
    void SetUp() override {
        GameScreenFixture::SetUp();
        addPicture(DialogVantry::kHandImage, DialogVantry::kHandSection, 20, 40);
        addPicture("TALL", "t", 16, 168);
        addPicture("STEP", "t", 16, 64);
        addPicture("BUTTON", "t", 80, 120);
        // The font's one glyph, "x", is as wide and high as linesOfText and the height checks
        // assume.
        Holder<MemoryBuffer32> glyphs = pixeltest::filledImage(8, kLineHeight, 0xFF000000u);
        resources.add("F", "t",
                      fonttest::makeGlyphSet(R"(spacewidth="2" lineheight="12")",
                                             {{"x", 0, 0, 8, kLineHeight, 8}}, glyphs.get())
                          .get());
        game = showScreen();
    }

    static void setText(const std::string& key, const std::u16string& text) {
        PropertyStore::tables().texts[key] = text;
    }

    // The help of `pages` pages, opened on `page` and slid in.
    DialogHelp* open(int pages, int page) {
        // Replaces the previous definitions, so one test can open dialogs with different page
        // counts.
        useDialogs(helpDefinition(pages));
        DialogHelp* dialog = DialogHelp::show(*game, page);
        // Not an ASSERT, which gtest allows only in functions returning void.
        EXPECT_NE(dialog, nullptr);
        // Clicks are aimed at the resting position, so the slide has to be over before a test
        // sends one.
        frames(25);
        return dialog;
    }

    // The click is only queued in the message list; the frame after it delivers it to the dialog.
    void clickAndRun(int x, int y) {
        jigsawtest::click(*messages, x, y);
        frames(1);
    }

    // This and the lookups below cast unchecked and use the result at once, so the definition must
    // contain a component of that name and type.
    static std::u16string footerOf(const DialogHelp& dialog) {
        return static_cast<Label*>(dialog.findComponent(DialogHelp::kFooter))->getText();
    }
    static std::u16string contentOf(const DialogHelp& dialog) {
        return static_cast<Label*>(dialog.findComponent(DialogHelp::kContent))->getText();
    }
    static bool enabled(const DialogHelp& dialog, const char* name) {
        return static_cast<Button*>(dialog.findComponent(name))->isButtonEnabled();
    }
    static ScrollPanel& panelOf(const DialogHelp& dialog) {
        return *static_cast<ScrollPanel*>(dialog.findComponent(DialogHelp::kTextPanel));
    }

    MainPuzzleScreen* game = nullptr;
};

TEST_F(DialogHelpTest, TheFooterAndTheButtonsFollowThePageAndThePageCount) {
    for (int page = 0; page < 5; ++page) {
        setText("PAGE" + std::to_string(page), u"text " + std::u16string(1, u'A' + page));
    }
    struct Case {
        int pages;
        int start;
        const char16_t* footer;
        const char16_t* content;
        bool previous;
        bool next;
    };
    // PREV is on when the page is above 0, NEXT when page + 1 is below the count. For page 4 of 3
    // that gives on and off, and the footer shows 5 without clamping it to the count.
    const Case cases[] = {
        {5, 0, u"Page 1 of 5", u"text A", false, true},
        {5, 2, u"Page 3 of 5", u"text C", true, true},
        {5, 4, u"Page 5 of 5", u"text E", true, false},
        {1, 0, u"Page 1 of 1", u"text A", false, false},
        // An opener's page that the definition lacks shows no text.
        {3, 4, u"Page 5 of 3", u"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages from " << c.start);
        DialogHelp* dialog = open(c.pages, c.start);
        EXPECT_EQ(dialog->getPage(), c.start);
        EXPECT_EQ(dialog->getPageCount(), c.pages);
        EXPECT_EQ(footerOf(*dialog), c.footer);
        EXPECT_EQ(contentOf(*dialog), c.content);
        EXPECT_EQ(enabled(*dialog, DialogHelp::kPrevButton), c.previous);
        EXPECT_EQ(enabled(*dialog, DialogHelp::kNextButton), c.next);
        // The next case opens a dialog with the same id, so this one is removed first; `dialog`
        // must not be used after it.
        game->discardComponent(DialogHelp::kDefinitionId);
    }
}

TEST_F(DialogHelpTest, PrevAndNextTurnThePagesWithinTheDefinition) {
    setText("PAGE0", u"first");
    setText("PAGE1", u"second");
    DialogHelp* dialog = open(2, 0);
    clickAndRun(kNextX, kButtonsY);
    EXPECT_EQ(dialog->getPage(), 1);
    EXPECT_EQ(contentOf(*dialog), u"second");
    EXPECT_EQ(footerOf(*dialog), u"Page 2 of 2");
    // NEXT is off on the last page.
    clickAndRun(kNextX, kButtonsY);
    EXPECT_EQ(dialog->getPage(), 1);
    clickAndRun(kPrevX, kButtonsY);
    EXPECT_EQ(dialog->getPage(), 0);
    EXPECT_EQ(contentOf(*dialog), u"first");
    EXPECT_FALSE(enabled(*dialog, DialogHelp::kPrevButton));

    clickAndRun(kOkX, kButtonsY);
    // OK starts the closing; one frame later the dialog still exists and can be asked.
    EXPECT_TRUE(dialog->isClosing());
}

TEST_F(DialogHelpTest, ALongPageScrollsAndTurningThePageGoesBackToTheTop) {
    // 30 lines are 360 pixels, more than the panel's 200, so this page scrolls; the 2 lines of the
    // other are 24 and fit.
    setText("PAGE0", linesOfText(30));
    setText("PAGE1", linesOfText(2));
    DialogHelp* dialog = open(2, 0);
    ScrollPanel& panel = panelOf(*dialog);
    // Both references are kept across the page turns below, so the dialog has to refill the same
    // panels instead of building new ones.
    Panel& inner = *panel.getInnerPanel();
    EXPECT_EQ(inner.getHeight(), 30 * kLineHeight + DialogHelp::kContentMargin);
    EXPECT_EQ(inner.getY(), 0);

    // The scroll bar's step down moves the text up.
    clickAndRun(kScrollDownX, kScrollDownY);
    // Each step adds 0.1 to the bar's value, hence 0.2 after two.
    clickAndRun(kScrollDownX, kScrollDownY);
    EXPECT_FLOAT_EQ(panel.getVerticalBar()->getValue(), 0.2f);
    EXPECT_LT(inner.getY(), 0);

    clickAndRun(kNextX, kButtonsY);
    // Text position and bar value are checked separately, since resetting one without the other
    // would leave the bar out of step with the text.
    EXPECT_EQ(inner.getY(), 0);
    EXPECT_FLOAT_EQ(panel.getVerticalBar()->getValue(), 0.0f);
    EXPECT_EQ(inner.getHeight(), 200) << "a short text leaves the panel its own height";

    // Back to the long page, from its top again, and drawn whole: the text is not cut to the
    // height of the short page before.
    clickAndRun(kPrevX, kButtonsY);
    EXPECT_EQ(inner.getY(), 0);
    EXPECT_EQ(inner.getHeight(), 30 * kLineHeight + DialogHelp::kContentMargin);
    const auto& content = *static_cast<Label*>(dialog->findComponent(DialogHelp::kContent));
    ASSERT_NE(content.getImage(), nullptr);
    // The picture is the bare text, 30 * 12 = 360; the margin belongs to the inner panel's height.
    EXPECT_EQ(content.getImage()->getHeight(), 30 * kLineHeight);

    // Laid out again at every turn, the panel keeps its size and its bar beside the text.
    EXPECT_EQ(panel.getWidth(), 416);
    // The width of 416 is the 400 of the definition plus the 16-pixel bar. Were the bar added
    // again at each turn, two turns would show as a larger width and a bar further right.
    EXPECT_EQ(panel.getHeight(), 200);
    EXPECT_EQ(panel.getVerticalBar()->getX(), 400);
}

TEST_F(DialogHelpTest, TheFooterMayBeALocalisedText) {
    setText("FOOTER", u"Bladzijde %d van %d");
    useDialogs(helpDefinition(3, R"(formatid="FOOTER")"));
    // Unlike show, create leaves adding the dialog to the game to its caller. The footer is
    // already filled in by then, without a frame having run.
    DialogHelp* dialog = DialogHelp::create(*game, DialogHelp::kCollectionPage);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(game->containsComponent(dialog)) << "shown by the opener";
    EXPECT_EQ(footerOf(*dialog), u"Bladzijde 3 van 3");
}

} // namespace
