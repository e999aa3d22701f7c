/*
 * Checks the state of a sprite rather than its pixels: what a definition's attributes set, how
 * frames step, how anchor and pivot follow the size, what marks the sprite dirty and how the
 * display rectangle behaves. Definition tests build sprites from text through SpriteDefinition,
 * and the rest call the constructors and setters directly. Tables of cases run the same steps for
 * many inputs. Order counts in many tests, because a size change recomputes the anchor, a move
 * resets the display rectangle, and a frame can be chosen only once a section rectangle exists.
 */
#include "framework/widgets/sprites/Sprite.h"

#include "framework/core/actions/ResizeAction.h"
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/WidgetClasses.h"
#include "tests/framework/core/actions/ActionTestNodes.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;

// Builds widgets from definition text through the class registry, as screens do.
class SpriteDefinition : public testing::Test {
protected:
    // The sprite made from `<Sprite id="s" attributes/>`.
    Holder<Sprite> make(const std::string& attributes) {
        return widgettest::makeFromText<Sprite>("<Sprite id=\"s\" " + attributes + "/>", "s");
    }

    // Built with the fixture before the test body runs, so it is in place for each call of make().
    widgettest::WidgetRegistry registry;
};

// Later tests lean on these values: the top left anchor, the centre pivot, alpha 255 and the
// visible state are what their unchanged cases start from.
TEST_F(SpriteDefinition, EmptyDefinitionGivesTheDefaults) {
    Holder<Sprite> sprite = make("");
    EXPECT_EQ(sprite->getWidth(), 0);
    EXPECT_EQ(sprite->getAlpha(), 255);
    EXPECT_EQ(sprite->getColor(), 0);
    EXPECT_EQ(sprite->getFrameCount(), 1);
    EXPECT_EQ(sprite->getWrapStyle(), AnimatedNode::kWrapLoop);
    EXPECT_EQ(sprite->getAnchorType(), Sprite::kTopLeft);
    EXPECT_EQ(sprite->getPivotType(), Sprite::kCenter);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    EXPECT_EQ(sprite->getTooltip(), nullptr);
    // A new sprite counts as changed until its first draw.
    EXPECT_TRUE(sprite->isDirty());
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(SpriteDefinition, ReadsNodeAndSpriteAttributes) {
    // Stored before the sprite is made, so that the identifier in the tooltip attribute has a text
    // to find.
    PropertyStore::getText("TIP_PLAY") = u"Play now";
    Holder<Sprite> sprite = make(R"(name="play" x="200" y="#64" width="100" height="40"
        alpha="128" color="#ff8000" framecount="3" frameoffset_x="5" frameoffset_y="6"
        reverseframes="yes" framewrapstyle="switch" anchorpoint="center" tooltip="TIP_PLAY"
        smoothrotatescale="true")");
    EXPECT_EQ(sprite->getName(), "play");
    EXPECT_EQ(sprite->getX(), 200);
    // A leading # marks a hexadecimal number: #64 is 100.
    EXPECT_EQ(sprite->getY(), 100);
    EXPECT_EQ(sprite->getWidth(), 100);
    EXPECT_EQ(sprite->getHeight(), 40);
    EXPECT_EQ(sprite->getAlpha(), 128);
    EXPECT_EQ(sprite->getColor(), 0xFF8000);
    EXPECT_EQ(sprite->getFrameCount(), 3);
    EXPECT_TRUE(sprite->isReverse());
    EXPECT_EQ(sprite->getWrapStyle(), AnimatedNode::kWrapSwitch);
    EXPECT_EQ(sprite->getAnchorPoint(), (PointF{50, 20}));
    // The definition gives no pivot, so this is the default centre of the 100 x 40 size, equal
    // here to the anchor that was asked for.
    EXPECT_EQ(sprite->getPivotPoint(), (PointF{50, 20}));
    ASSERT_NE(sprite->getTooltip(), nullptr);
    EXPECT_EQ(*sprite->getTooltip(), u"Play now");
    EXPECT_TRUE(sprite->isSmoothRotateScale());
}

// One definition and what must come of it. The attribute text also names the case, so a failure
// shows which words were read.
struct WordCase {
    const char* attributes;
    int anchorType;
    AnimatedNode::WrapStyle wrap;
};

// Joins the definition fixture with the case parameter, so that make() can be used in a
// parameterized test.
class SpriteWords : public SpriteDefinition, public testing::WithParamInterface<WordCase> {};

TEST_P(SpriteWords, MapToTheirNumbersAndUnknownWordsChangeNothing) {
    Holder<Sprite> sprite = make(GetParam().attributes);
    EXPECT_EQ(sprite->getAnchorType(), GetParam().anchorType);
    EXPECT_EQ(sprite->getWrapStyle(), GetParam().wrap);
}

// Anchor numbers run row by row from the top left: 2 is the end of the first row, 3 the start of
// the second and 8 the last. Unknown words leave the defaults, 0 and loop.
INSTANTIATE_TEST_SUITE_P(
    Words, SpriteWords,
    testing::Values(
        WordCase{R"(anchorpoint="topright" framewrapstyle="once")", 2, AnimatedNode::kWrapOnce},
        WordCase{R"(anchorpoint="bottomright" framewrapstyle="loop")", 8, AnimatedNode::kWrapLoop},
        WordCase{R"(anchorpoint="left" framewrapstyle="switch")", 3, AnimatedNode::kWrapSwitch},
        // Words match exactly, case included.
        WordCase{R"(anchorpoint="Center" framewrapstyle="Once")", 0, AnimatedNode::kWrapLoop},
        WordCase{R"(anchorpoint="middle" framewrapstyle="")", 0, AnimatedNode::kWrapLoop}),
    NamedBy<&WordCase::attributes>());

TEST_F(SpriteDefinition, AnchorPointGivenDirectlyLastsUntilTheNextSizeChange) {
    // The point is stored as given, and "anchorpoint" is not read beside it.
    Holder<Sprite> sprite = make(
        R"(width="100" height="40" anchorpoint_x="12.5" anchorpoint_y="3" anchorpoint="center")");
    // The type keeps its default, since giving the point directly sets no type.
    EXPECT_EQ(sprite->getAnchorType(), Sprite::kTopLeft);
    EXPECT_EQ(sprite->getAnchorPoint(), (PointF{12.5f, 3.0f}));
    // A size change works the point out again from the anchor type. The type is still top left, so
    // the given (12.5, 3) is lost and the point becomes (0, 0).
    sprite->setWidth(60);
    EXPECT_EQ(sprite->getAnchorPoint(), (PointF{0, 0}));
}

// The strip's height of 80 is shared among four frames, which makes the sprite 20 high. The
// current frame is asked for before the strip has given the sprite a section rectangle, so the
// request for frame 2 is refused and the sprite starts at 0.
TEST_F(SpriteDefinition, InitAnimationMakesAFrameStripAndCurrentFrameComesTooEarly) {
    Holder<Sprite> sprite =
        make(R"(width="30" height="80" framecount="4" currentframe="2" initanimation="true")");
    EXPECT_EQ(sprite->getHeight(), 20);
    EXPECT_EQ(sprite->getCurrentFrame(), 0);
    EXPECT_EQ(sprite->getSectionRect(), (Rect{0, 0, 30, 20}));
    EXPECT_EQ(sprite->getFrameRect(), (Rect{0, 0, 30, 20}));
    EXPECT_EQ(sprite->nextFrame(), 1);
    // Frame 1 lies one frame height down the strip, at y 20.
    EXPECT_EQ(sprite->getFrameRect(), (Rect{0, 20, 30, 20}));
}

// A count of 0 is taken as 1, so the height stays 80 instead of being divided by zero, and
// stepping wraps straight back to frame 0.
TEST_F(SpriteDefinition, AFrameStripOfNoFramesIsOneFrame) {
    Holder<Sprite> sprite = make(R"(width="30" height="80" framecount="0" initanimation="1")");
    EXPECT_EQ(sprite->getHeight(), 80);
    EXPECT_EQ(sprite->nextFrame(), 0);
}

TEST_F(SpriteDefinition, TakesItsImageFromALoadedResource) {
    widgettest::ResourceScope resources;
    Holder<MemoryBuffer32> logo = filledImage(30, 20, 0xFF000000);
    resources.add("logo", "menu", logo.get());
    // The last argument registers the resource as not loaded.
    resources.add("pending", "menu", filledImage(5, 5, 0).get(), false);
    resources.add("title", "", filledImage(7, 3, 0).get());

    Holder<Sprite> sprite = make(R"(image="logo" section="menu" height="10")");
    EXPECT_EQ(sprite->getImage(), logo.get());
    EXPECT_EQ(sprite->getWidth(), 30);
    // The image gives the size that the definition leaves out: the width is the image's 30, while
    // the height attribute wins over its 20.
    EXPECT_EQ(sprite->getHeight(), 10);
    // No section attribute means the section with the empty name.
    EXPECT_EQ(make(R"(image="title")")->getWidth(), 7);
    // A resource not loaded yet, an unknown one, or one of another section: no image.
    EXPECT_EQ(make(R"(image="pending" section="menu")")->getImage(), nullptr);
    EXPECT_EQ(make(R"(image="nothing" section="menu")")->getImage(), nullptr);
    // The name alone is not enough: "logo" exists, but in the section "menu".
    EXPECT_EQ(make(R"(image="logo" section="play")")->getImage(), nullptr);
}

TEST_F(SpriteDefinition, UnknownTooltipIdentifierGivesNoTooltip) {
    // The tooltip is null, not the bare identifier.
    EXPECT_EQ(make(R"(tooltip="NO_SUCH_TIP")")->getTooltip(), nullptr);
}

// Frame sequences of a four-frame strip.
struct FrameCase {
    // Becomes the test's name, so it must be unique in the table and hold only letters, digits or
    // underscores.
    const char* name;
    AnimatedNode::WrapStyle wrap;
    bool reverse;
    // What successive nextFrame() calls must return, starting from frame 0.
    std::vector<int> frames;
};

class SpriteFrames : public testing::TestWithParam<FrameCase> {};

// Splits a 10 x 40 sprite into four frames of height 10, then steps it as often as the case has
// entries. Each step is checked twice: the number returned, and the frame rectangle, whose y must
// be ten times that number.
TEST_P(SpriteFrames, StepByWrapStyle) {
    Holder<Sprite> sprite(new Sprite(0, 0, 10, 40));
    sprite->setupFrameStrip(4);
    sprite->setWrapStyle(GetParam().wrap);
    sprite->setReverse(GetParam().reverse);
    std::vector<int> frames;
    for (std::size_t i = 0; i < GetParam().frames.size(); ++i) {
        frames.push_back(sprite->nextFrame());
        EXPECT_EQ(sprite->getFrameRect()->y, frames.back() * 10);
    }
    EXPECT_EQ(frames, GetParam().frames);
}

// Switch turns round at the ends without repeating the end frame; run backwards from frame 0 it is
// already at an end, so it goes up first. Loop backwards goes from 0 to 3. Once returns to 0 after
// frame 3, and a further call starts again at 1, so nextFrame() itself does not hold the sprite
// still. Once backwards has nowhere to go from 0 and stays there.
INSTANTIATE_TEST_SUITE_P(
    WrapStyles, SpriteFrames,
    testing::Values(FrameCase{"Switch", AnimatedNode::kWrapSwitch, false, {1, 2, 3, 2, 1, 0, 1}},
                    FrameCase{"Loop", AnimatedNode::kWrapLoop, false, {1, 2, 3, 0, 1}},
                    FrameCase{"Once", AnimatedNode::kWrapOnce, false, {1, 2, 3, 0, 1}},
                    FrameCase{"LoopBackwards", AnimatedNode::kWrapLoop, true, {3, 2, 1, 0, 3}},
                    FrameCase{"SwitchBackwards", AnimatedNode::kWrapSwitch, true, {1, 2, 3, 2}},
                    FrameCase{"OnceBackwards", AnimatedNode::kWrapOnce, true, {0, 0}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(Sprite, FramesNeedASectionRectangle) {
    Holder<Sprite> sprite(new Sprite(0, 0, 10, 40));
    // A count alone does not say where the frames lie, so setFrame() answers null and changes
    // nothing.
    sprite->setFrameCount(4);
    EXPECT_EQ(sprite->setFrame(2), nullptr);
    EXPECT_EQ(sprite->getCurrentFrame(), 0);
    // A step names the next frame but, with nothing to show it from, stays where it is.
    EXPECT_EQ(sprite->nextFrame(), 1);
    EXPECT_EQ(sprite->getCurrentFrame(), 0);
    EXPECT_FALSE(sprite->getFrameRect().has_value());

    sprite->setSectionRect(5, 0, 10, 10);
    sprite->setFrameOffset(10, 0);
    ASSERT_NE(sprite->setFrame(3), nullptr);
    // The frame is the section moved by the offset once per frame: 5 + 3 * 10 = 35.
    EXPECT_EQ(*sprite->getFrameRect(), (Rect{35, 0, 10, 10}));
}

TEST(Sprite, AnchorPlacesTheHitBox) {
    Holder<GameNode> parent(new GameNode);
    parent->setX(20);
    parent->setY(-10);
    auto* sprite = new Sprite(180, 110, 100, 40);
    parent->addChild(sprite);
    // Parent and sprite positions add up to (20 + 180, -10 + 110) = (200, 100). The centre anchor
    // then moves the box back by (50, 20).
    sprite->setAnchor(Sprite::kCenter);
    // At (200, 100) on the screen the centred 100 x 40 box is 150 <= x < 250, 80 <= y < 120.
    const struct {
        int x, y;
        bool inside;
    } points[] = {{150, 80, true},   {249, 119, true}, {149, 100, false},
                  {250, 100, false}, {200, 79, false}, {200, 120, false}};
    for (const auto& point : points) {
        EXPECT_EQ(sprite->hitTest(point.x, point.y), point.inside) << point.x << ", " << point.y;
    }
}

// The odd size 101 x 41 shows that halves are kept as fractions: the centre is (50.5, 20.5), not
// (50, 20).
TEST(Sprite, AnchorAndPivotPointsFollowTheSize) {
    Holder<Sprite> sprite(new Sprite(0, 0, 101, 41));
    // Indexed by anchor type, three to a row: top, middle, bottom.
    const PointF expected[] = {{0, 0},       {50.5f, 0}, {101, 0},    {0, 20.5f}, {50.5f, 20.5f},
                               {101, 20.5f}, {0, 41},    {50.5f, 41}, {101, 41}};
    for (int type = 0; type < 9; ++type) {
        sprite->setAnchor(type);
        EXPECT_EQ(sprite->getAnchorPoint(), expected[type]) << type;
    }
    // The loop left the anchor at type 8, bottom right, so both points must land on the new corner
    // (10, 20).
    sprite->setPivot(Sprite::kBottomRight);
    sprite->setSize(10, 20);
    EXPECT_EQ(sprite->getAnchorPoint(), (PointF{10, 20}));
    EXPECT_EQ(sprite->getPivotPoint(), (PointF{10, 20}));
}

TEST(Sprite, ImageSetsTheSizeOnlyWhenItChanges) {
    Holder<MemoryBuffer32> image = filledImage(30, 20, 0xFF000000);
    Holder<Sprite> sprite(new Sprite(0, 0, image.get()));
    // One reference is the test's Holder, the other the sprite's own.
    EXPECT_EQ(image->refCount(), 2);
    EXPECT_EQ(sprite->getWidth(), 30);
    sprite->setSize(5, 5);
    // Giving the image the sprite already has leaves the size set by hand alone. fitToImage() is
    // the way back to the image's size.
    sprite->setImage(image.get());
    EXPECT_EQ(sprite->getWidth(), 5);
    sprite->fitToImage();
    EXPECT_EQ(sprite->getHeight(), 20);
    // Taking the image away sets the size to 0 x 0 and gives up the sprite's reference, which
    // leaves the Holder's as the last.
    sprite->setImage(nullptr);
    EXPECT_EQ(sprite->getWidth(), 0);
    EXPECT_EQ(sprite->getHeight(), 0);
    EXPECT_EQ(image->refCount(), 1);
}

// Each change of what a sprite shows marks it dirty; a size change alone does not.
struct DirtyCase {
    const char* name;
    // Applied to a sprite that has just been drawn and is therefore not dirty.
    std::function<void(Sprite&)> change;
    bool dirty;
};

class SpriteDirty : public testing::TestWithParam<DirtyCase> {};

// The clip and frame rectangles are set first, so that cases giving the same values again have
// something to match. The draw then clears the flag; without that, a case expecting dirty would
// pass whatever its change did.
TEST_P(SpriteDirty, FollowsWhatTheSpriteShows) {
    Holder<Sprite> sprite(new Sprite(0, 0, 10, 10));
    sprite->setClipRect(0, 0, 5, 5);
    sprite->setFrameRect(0, 0, 5, 5);
    Holder<MemoryBuffer32> canvas = filledImage(4, 4, 0);
    Holder<Painter> painter(canvas->createPainter());
    sprite->draw(*painter);
    ASSERT_FALSE(sprite->isDirty());
    GetParam().change(*sprite);
    EXPECT_EQ(sprite->isDirty(), GetParam().dirty);
}

// Setting a value the sprite already has must not mark it: alpha 255, visible and the centre pivot
// are defaults, and the frame rectangle was set before the draw. Rotation, like size, leaves the
// flag alone even when the value is new.
INSTANTIATE_TEST_SUITE_P(
    Changes, SpriteDirty,
    testing::Values(
        DirtyCase{"Alpha", [](Sprite& s) { s.setAlpha(7); }, true},
        DirtyCase{"SameAlpha", [](Sprite& s) { s.setAlpha(255); }, false},
        DirtyCase{"Colour", [](Sprite& s) { s.setColor(1); }, true},
        DirtyCase{"Hidden", [](Sprite& s) { s.setVisible(false); }, true},
        DirtyCase{"StillVisible", [](Sprite& s) { s.setVisible(true); }, false},
        DirtyCase{"Removed", [](Sprite& s) { s.setRemoved(true); }, true},
        DirtyCase{"Anchor", [](Sprite& s) { s.setAnchor(Sprite::kBottom); }, true},
        DirtyCase{"SamePivot", [](Sprite& s) { s.setPivot(Sprite::kCenter); }, false},
        DirtyCase{"ClipMoved", [](Sprite& s) { s.setClipRect(1, 0, 5, 5); }, true},
        DirtyCase{"SameFrameRect", [](Sprite& s) { s.setFrameRect(0, 0, 5, 5); }, false},
        DirtyCase{"DisplayWidth", [](Sprite& s) { s.setDisplayWidth(20); }, true},
        DirtyCase{"Image", [](Sprite& s) { s.setImage(filledImage(1, 1, 0).get()); }, true},
        DirtyCase{"Size", [](Sprite& s) { s.setSize(3, 4); }, false},
        DirtyCase{"Rotation", [](Sprite& s) { s.setRotation(1.0f); }, false}),
    [](const testing::TestParamInfo<DirtyCase>& info) { return info.param.name; });

// The display rectangle keeps the anchor point in place. At half size the centre offset (50, 20)
// shrinks to (25, 10), so the corner is (200 - 25, 100 - 10) = (175, 90).
TEST(Sprite, DisplayRectangleScalesAboutTheAnchorAndMovingResetsIt) {
    Holder<Sprite> sprite(new Sprite(200, 100, 100, 40));
    sprite->setAnchor(Sprite::kCenter);
    EXPECT_EQ(sprite->setDisplayWidth(50), 50);
    sprite->setDisplayHeight(20);
    EXPECT_EQ(*sprite->getDisplayRect(), (Rect{175, 90, 50, 20}));
    EXPECT_EQ(sprite->getDisplayWidth(), 50);

    // Moving drops the stretch but keeps a rectangle, now of the sprite's own size: 210 - 50 = 160
    // and 100 - 20 = 80.
    sprite->setX(210);
    EXPECT_EQ(*sprite->getDisplayRect(), (Rect{160, 80, 100, 40}));
    // The centre anchor is now 30 down, so the top is 100 - 30 = 70.
    sprite->setHeight(60);
    EXPECT_EQ(*sprite->getDisplayRect(), (Rect{160, 70, 100, 60}));
    sprite->clearDisplayRect();
    // With no rectangle left, the sprite's own height is reported.
    EXPECT_EQ(sprite->getDisplayHeight(), 60);
}

// A size of 0 gives no ratio to scale the anchor offset by, so the offset is used as it stands: 50
// - 4 = 46 and 50 - 6 = 44.
TEST(Sprite, DisplaySizeOfASpriteWithNoSizeKeepsItsAnchorOffset) {
    Holder<Sprite> sprite(new Sprite(50, 50, 0, 0));
    sprite->setAnchorPoint(4, 6);
    sprite->setDisplayWidth(10);
    sprite->setDisplayHeight(10);
    EXPECT_EQ(*sprite->getDisplayRect(), (Rect{46, 44, 10, 10}));
}

TEST(Sprite, EmptyTooltipRemovesIt) {
    Holder<Sprite> sprite(new Sprite);
    sprite->setTooltip(u"Hint");
    ASSERT_NE(sprite->getTooltip(), nullptr);
    sprite->setTooltip(u"");
    // Removal gives null, so callers can test the pointer without looking for an empty text.
    EXPECT_EQ(sprite->getTooltip(), nullptr);
}

// The node actions reach a sprite through its animated-node face.
TEST(Sprite, ActionsDriveIt) {
    Holder<Sprite> sprite(new Sprite(0, 0, 100, 40));
    ASSERT_NE(asAnimatedNode(sprite.get()), nullptr);

    // The action stretches the display rectangle from 100 x 40 to 50 x 20. Finishing in more than
    // 0 steps shows that it really ended.
    EXPECT_GT(stepsToFinish(*sprite, new ResizeAction(100, 40, 50, 20, 10), 5), 0);
    EXPECT_EQ(sprite->getDisplayWidth(), 50);
    EXPECT_EQ(sprite->getDisplayHeight(), 20);

    // Back to its own size, the stretched rectangle goes.
    EXPECT_GT(stepsToFinish(*sprite, new ResizeAction(50, 20, 100, 40, 10), 5), 0);
    // Unlike a move, which leaves a rectangle of the sprite's own size, the action clears it.
    EXPECT_FALSE(sprite->getDisplayRect().has_value());
    EXPECT_FALSE(sprite->hasActions());
}

} // namespace
