/*
 * Checks when a tooltip appears, where its label is placed and which sprite supplies the text.
 * mouseMove gives the pointer position; the next update looks for the sprite under it, and later
 * updates count time, place the label and draw the renderer. The tests therefore move the pointer
 * first and then run frames. The renderer is a logging sprite, whose draw count tells whether the
 * label was shown and whose recorded origin tells where. The last tests build tooltips from
 * definitions, one of them with a real text label checked pixel by pixel.
 */
#include "framework/scenes/ToolTip.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/graphics/text/GlyphSet.h"
#include "framework/widgets/text/Label.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/framework/scenes/SceneTestSupport.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scenetest::LoggingSprite;

// A 100 x 20 renderer that notes where each draw put it, over a tree holding a sprite "a"
// with a tooltip at (100, 100) and a sprite "b" beside it, both 50 x 50, on an 800 x 600
// screen.
class ToolTipTest : public scenetest::SceneManagerFixture {
protected:
    void SetUp() override {
        SceneManagerFixture::SetUp();
        renderer = new LoggingSprite("renderer", nullptr, 0, 0, 100, 20);
        // Belongs to no scene, so the tooltip is pointed at it by hand at the end of SetUp.
        root = new SceneRootNode();
        a = new LoggingSprite("a", nullptr, 100, 100, 50, 50);
        b = new LoggingSprite("b", nullptr, 150, 100, 50, 50);
        a->setTooltip(u"first");
        b->setTooltip(u"second");
        root->addChild(a.get());
        root->addChild(b.get());
        tooltip = new ToolTip(1000, 10000, renderer.get());
        tooltip->setRoot(root.get());
    }

    // One frame; true when the renderer was drawn in it.
    bool frame(int elapsedMs = 16) {
        // The renderer counts its draws, so comparing before and after tells whether this update
        // drew it.
        const int before = renderer->draws;
        tooltip->update(elapsedMs);
        return renderer->draws > before;
    }

    // Frames until the renderer is drawn; the number of the frame that drew it, 0 if none
    // within `limit`.
    int framesUntilShown(int limit, int elapsedMs = 16) {
        for (int frameNumber = 1; frameNumber <= limit; ++frameNumber) {
            if (frame(elapsedMs)) {
                return frameNumber;
            }
        }
        return 0;
    }

    Holder<LoggingSprite> renderer;
    Holder<SceneRootNode> root;
    Holder<LoggingSprite> a;
    Holder<LoggingSprite> b;
    Holder<ToolTip> tooltip;
};

TEST_F(ToolTipTest, ShowsAfterItsDelayAndGoesAfterTheLongerOne) {
    tooltip->mouseMove(110, 110, 0);
    // The first frame finds the sprite; the next ones count 16 ms each, and the one that
    // reaches 1000 ms draws: 1 + ceil(1000 / 16) = 64.
    EXPECT_EQ(framesUntilShown(200), 64);
    EXPECT_EQ(renderer->getTooltip() ? *renderer->getTooltip() : u"", u"first");
    // Starts at one for the frame that framesUntilShown has just drawn; 625 frames of 16 ms make
    // exactly 10,000 ms.
    int shownFrames = 1;
    while (frame()) {
        ++shownFrames;
    }
    EXPECT_EQ(shownFrames, 625) << "10,000 ms in 16 ms frames, about ten seconds";
    // Another 1600 ms on the same sprite is longer than the show delay, yet the label must not
    // return.
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(frame());
    }
    // Only leaving the sprite and coming back shows it again.
    tooltip->mouseMove(10, 10, 0);
    // The tooltip needs one frame with the pointer off the sprite; without it the two moves would
    // look like one move within the sprite.
    frame();
    tooltip->mouseMove(110, 110, 0);
    EXPECT_EQ(framesUntilShown(200), 64);
}

TEST_F(ToolTipTest, TheLabelStaysOnTheScreen) {
    struct Case {
        int pointerX;
        int pointerY;
        int labelX;
        int labelY;
    };
    // The label is 100 by 20. Below the pointer, y is 300 + 24 = 324, and at the right edge x is
    // 800 - 100 - 3 = 697. At y 590, 590 + 24 + 20 passes 600, so the label goes beside: y is 600
    // - 20 - 3 = 577, and x is 400 + 16 = 416 or, on the left, 790 - 100 - 5 = 685.
    const Case cases[] = {
        {400, 300, 400, 324}, // below the pointer
        {790, 300, 697, 324}, // below, pushed left off the right edge
        {400, 590, 416, 577}, // no room below: beside, held above the bottom edge
        {790, 590, 685, 577}, // beside on the left
    };
    for (const Case& test : cases) {
        // A 10 by 10 sprite around the pointer, so that there is something to find at each
        // position.
        Holder<LoggingSprite> spot(
            new LoggingSprite("spot", nullptr, test.pointerX - 5, test.pointerY - 5, 10, 10));
        spot->setTooltip(u"tip");
        root->addChild(spot.get());
        tooltip->mouseMove(test.pointerX, test.pointerY, 0);
        // Frames of 500 ms keep this short: one finds the sprite and two more reach the 1000 ms
        // delay.
        ASSERT_GT(framesUntilShown(100, 500), 0);
        EXPECT_EQ(renderer->originX, test.labelX) << test.pointerX << ", " << test.pointerY;
        EXPECT_EQ(renderer->originY, test.labelY) << test.pointerX << ", " << test.pointerY;
        // Taking the sprite away and running a frame with the pointer elsewhere ends this showing,
        // so the next case starts its delay from zero.
        spot->remove();
        tooltip->mouseMove(0, 0, 0);
        frame();
    }
    EXPECT_EQ(screenPainter->getOriginX(), 0) << "the screen's origin is put back";
}

TEST_F(ToolTipTest, MovingToAnotherSpriteRestartsTheDelayMovingWithinOneDoesNot) {
    tooltip->mouseMove(110, 110, 0);
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    // Still inside a, which covers 100 to 150 both ways. Of the 40 frames so far one found the
    // sprite and 39 counted, and 39 + 24 = 63 frames of 16 ms are the first to pass 1000 ms.
    tooltip->mouseMove(140, 140, 0);
    EXPECT_EQ(framesUntilShown(200), 24) << "63 counted frames in all";

    // Now over b, whose left edge is at 150.
    tooltip->mouseMove(160, 110, 0);
    EXPECT_FALSE(frame());
    EXPECT_EQ(tooltip->getCurrentSprite(), b.get());
    // The text is handed over in the frame that finds the sprite, well before the label is drawn.
    EXPECT_EQ(*renderer->getTooltip(), u"second");
    // The frame above already found b, so only the 63 counting frames remain instead of 64.
    EXPECT_EQ(framesUntilShown(200), 63);
}

TEST_F(ToolTipTest, TheTopmostVisibleSpriteUnderThePointerCounts) {
    // A sprite over "a" without a tooltip hides a's.
    Holder<LoggingSprite> cover(new LoggingSprite("cover", nullptr, 100, 100, 50, 50));
    // Added last, so it lies on top of a, which has the same position and size.
    root->addChild(cover.get());
    tooltip->mouseMove(110, 110, 0);
    EXPECT_EQ(framesUntilShown(100, 100), 0);
    EXPECT_EQ(tooltip->getCurrentSprite(), nullptr);

    // Hidden, it no longer counts; a sprite below an invisible parent still does.
    cover->setVisible(false);
    Holder<LoggingSprite> child(new LoggingSprite("child", nullptr, 0, 0, 50, 50));
    child->setTooltip(u"child");
    cover->addChild(child.get());
    // The parent is at (100, 100), so -100 brings the child to the screen's corner, where the
    // pointer is and neither a nor b reaches.
    child->setX(-100);
    child->setY(-100);
    tooltip->mouseMove(10, 10, 0);
    EXPECT_GT(framesUntilShown(100, 100), 0);
    EXPECT_EQ(tooltip->getCurrentSprite(), child.get());

    // Below a removed parent it does not.
    cover->remove();
    // No cleanup pass runs here: the removal mark on the parent is enough to rule the child out.
    frame();
    EXPECT_EQ(tooltip->getCurrentSprite(), nullptr);
}

TEST_F(ToolTipTest, AnEmptyTextOrNoTreeShowsNothing) {
    tooltip->mouseMove(110, 110, 0);
    a->setTooltip(u"");
    EXPECT_EQ(framesUntilShown(100, 100), 0);
    a->setTooltip(u"back");
    // Lets the tooltip pick up a again, so that losing the tree has a current sprite to clear.
    frame();
    tooltip->setRoot(nullptr);
    EXPECT_EQ(framesUntilShown(100, 100), 0);
    EXPECT_EQ(tooltip->getCurrentSprite(), nullptr);
}

TEST_F(ToolTipTest, NoShowDelayDrawsAtOnceWhereTheLabelWasLast) {
    // Replaces the tooltip from SetUp, so the root has to be set again.
    tooltip = new ToolTip(0, 10000, renderer.get());
    tooltip->setRoot(root.get());
    tooltip->mouseMove(110, 110, 0);
    EXPECT_TRUE(frame());
    // The frame that finds the sprite also draws it, before any counting frame has placed the
    // label, so the label is at its initial (0, 0) and not near the pointer.
    EXPECT_EQ(renderer->originX, 0) << "never placed";
    EXPECT_EQ(renderer->originY, 0);
}

TEST_F(ToolTipTest, ADefinitionGivesTheRendererAndTheDelays) {
    Holder<ConfigDocument> document(new ConfigDocument);
    // The child element with the id "renderer" becomes the renderer; BARE has neither child nor
    // delays and shows the defaults.
    document->loadFromText(R"(<root><ToolTip id="DEFAULT_TOOLTIP" showdelay="500"
        removedelay="2000"><Sprite id="renderer" width="60" height="12"/></ToolTip>
        <ToolTip id="BARE"/></root>)");
    Holder<Object> made(
        ClassRegistry::get()->createFromNode(document->findChild("DEFAULT_TOOLTIP")));
    ASSERT_TRUE(isKindOf<ToolTip>(made.get()));
    auto* fromDefinition = static_cast<ToolTip*>(made.get());
    EXPECT_EQ(fromDefinition->getShowDelay(), 500);
    EXPECT_EQ(fromDefinition->getRemoveDelay(), 2000);
    ASSERT_NE(fromDefinition->getRenderer(), nullptr);
    EXPECT_EQ(fromDefinition->getRenderer()->getWidth(), 60);

    Holder<Object> bare(ClassRegistry::get()->createFromNode(document->findChild("BARE")));
    auto* defaults = static_cast<ToolTip*>(bare.get());
    EXPECT_EQ(defaults->getShowDelay(), ToolTip::kDefaultShowDelay);
    EXPECT_EQ(defaults->getRemoveDelay(), ToolTip::kDefaultRemoveDelay);
    EXPECT_EQ(defaults->getRenderer(), nullptr);
}

TEST_F(ToolTipTest, ATooltipLabelShowsTheTextInItsBox) {
    widgettest::ResourceScope resources;
    Holder<GlyphSet> font = fonttest::makeGlyphSet(R"(sidepad="0" spacewidth="4" lineheight="6")",
                                                   {{"H", 0, 0, 4, 6, 5}, {"i", 0, 0, 2, 6, 3}});
    // Registered before the definition is built, because the label refers to its font by name and
    // section.
    resources.add("TIPFONT", "fonts", font.get());
    Holder<ConfigDocument> document(new ConfigDocument);
    document->loadFromText(R"(<root><ToolTip id="DEFAULT_TOOLTIP" showdelay="16">
        <ToolTipLabel id="renderer" font="TIPFONT" section="fonts" backgroundcolor="#00FFFFE1"
                      bordercolor="#000000" padding="3"/></ToolTip></root>)");
    Holder<Object> made(
        ClassRegistry::get()->createFromNode(document->findChild("DEFAULT_TOOLTIP")));
    ASSERT_TRUE(isKindOf<ToolTip>(made.get()));
    auto* fromDefinition = static_cast<ToolTip*>(made.get());
    ASSERT_TRUE(isKindOf<ToolTipLabel>(fromDefinition->getRenderer()));
    auto* label = static_cast<ToolTipLabel*>(fromDefinition->getRenderer());
    fromDefinition->setRoot(root.get());
    a->setTooltip(u"Hi");

    fromDefinition->mouseMove(110, 110, 0);
    // The first update finds the sprite, sets the text and so fixes the label's width; the second
    // counts the 16 ms of the show delay and draws.
    fromDefinition->update(16);
    EXPECT_EQ(label->getText(), u"Hi");
    const int labelWidth = label->getWidth();
    EXPECT_GT(labelWidth, 0) << "the label fits itself to the text";
    fromDefinition->update(16);
    // Placed below the pointer: the border one padding out, the background inside it.
    EXPECT_EQ(fromDefinition->getLabelX(), 110);
    EXPECT_EQ(fromDefinition->getLabelY(), 134);
    // With 3 pixels of padding the box starts at 110 - 3 = 107 and 134 - 3 = 131. Its last column
    // is 107 + labelWidth + 6 - 1, the column read next.
    EXPECT_EQ(screen->pixel(107, 131) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(screen->pixel(107 + labelWidth + 5, 131) & 0xFFFFFF, 0x000000u);
    // One pixel in from the corner, where the background begins; the mask leaves out the top byte.
    EXPECT_EQ(screen->pixel(108, 132) & 0xFFFFFF, 0xFFFFE1u);
    // One pixel left of the border, still the zero that SetUp filled the screen with.
    EXPECT_EQ(screen->pixel(106, 131), 0u) << "nothing outside the box";
}

} // namespace
