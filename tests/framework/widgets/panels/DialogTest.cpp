/*
 * Checks a dialog's size, picture, dragging and listeners by building real dialogs from definition
 * text and by direct construction. The base fixture sets up the global registries, a scratch data
 * folder and the pictures, then removes them in reverse, so a test starts from the same state. Two
 * fixtures build on it: one draws a buffered dialog onto a small screen and compares pixels or
 * image pointers, the other sends presses and moves through a scene handler. Both derived fixtures
 * must release their dialogs before the base tears the globals down.
 */
#include "framework/widgets/panels/Dialog.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/input/SceneInputHandler.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/GraphicsClasses.h"
#include "framework/graphics/frames/DialogPainterBase.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/widgets/WidgetClasses.h"
#include "framework/widgets/text/Label.h"
#include "platform/files/Paths.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/graphics/resources/TestPictureResources.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::pixelsMatch;

// The top byte is alpha and the lower three are red, green and blue. Buffered tests mask with
// 0xFFFFFF and so compare the colour alone.
constexpr std::uint32_t kBackground = 0xFF101010;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The nine-part frame "FRAME" of section "frame": corners 20 x 10, top and bottom 30 wide,
// left and right 10 high, so widths snap to 40 + n x 30 and heights to 20 + n x 10.
const char* const kFramePainter = R"(<DialogPainter id="%s" section="frame">
      <Vector id="images"><String value="tl"/><String value="t"/><String value="tr"/>
        <String value="l"/><String value="c"/><String value="r"/>
        <String value="bl"/><String value="b"/><String value="br"/></Vector></DialogPainter>)";

// Fills in the id so that one text serves both as a painter nested in a dialog and as the shared
// frame in the definitions file. The text must contain "%s": without it find gives npos and
// replace throws.
std::string framePainter(const std::string& id) {
    std::string text = kFramePainter;
    text.replace(text.find("%s"), 2, id);
    return text;
}

// Dialogs made from definition text, with the frame parts and a background picture in the
// resource manager and a dialog definitions file holding the frame "FRAME".
class DialogTest : public testing::Test {
protected:
    // The order matters: the classes are registered before any definition is read, and the
    // pictures and the definitions file are there before the factory is created.
    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        registerGraphicsClasses();
        registerWidgetClasses();
        FileSystem::create("", kModePlainFile);
        ResourceManager::create();
        // Each part has its own colour and its own place in the 3 x 3 grid. The part sizes carry
        // the expected values of the size tests: 20 + 20 for the corners across, 10 + 10 down, and
        // steps of 30 and 10.
        picturetest::addPictures("frame", {
                                              {"tl", filledImage(20, 10, 0xFF200000).get()},
                                              {"t", filledImage(30, 10, 0xFF300000).get()},
                                              {"tr", filledImage(20, 10, 0xFF400000).get()},
                                              {"l", filledImage(20, 10, 0xFF500000).get()},
                                              {"c", filledImage(30, 10, 0xFF600000).get()},
                                              {"r", filledImage(20, 10, 0xFF700000).get()},
                                              {"bl", filledImage(20, 10, 0xFF800000).get()},
                                              {"b", filledImage(30, 10, 0xFF900000).get()},
                                              {"br", filledImage(20, 10, 0xFFA00000).get()},
                                          });
        picturetest::addPictures("pictures", {{"back", filledImage(6, 6, kBackground, false).get()},
                                              {"corner", filledImage(2, 2, 0xFFFF0000).get()}});
        // The file has to be written before the factory below opens it. CORNER_ONLY lists one
        // picture instead of nine, for the test of a frame with parts left out.
        writeWholeFile(scratch / "dialogs.xml",
                       "<root><Node id=\"dialogs\"/>" + framePainter("FRAME") +
                           R"(<DialogPainter id="CORNER_ONLY" section="pictures">
                                <Vector id="images"><String value="corner"/></Vector>
                              </DialogPainter></root>)");
        DialogFactory::create("dialogs.xml");
    }
    // Undoes SetUp from the last step to the first. The property tables are static, so they are
    // cleared by hand, or definitions of one test would still be there in the next.
    void TearDown() override {
        DialogFactory::releaseInstance();
        ResourceManager::shutdown();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
        PropertyStore::tables().clear();
    }

    // The dialog of `<Dialog id="d" attributes>body</Dialog>`.
    Holder<Dialog> make(const std::string& attributes, const std::string& body = "") {
        // The id in the text and the id passed as second argument must stay the same, since the
        // dialog is looked up by it.
        return widgettest::makeFromText<Dialog>(
            "<Dialog id=\"d\" " + attributes + ">" + body + "</Dialog>", "d");
    }

    // Must stay declared before dataFolder, which is initialised from its path; members are built
    // in declaration order.
    ScratchFolder scratch;

private:
    DataFolderHere dataFolder{scratch.path()};
};

// With a painter and autoenlarge, a size is the smallest whole-tile size that is not below the
// minimum. Without a usable painter the given width and height stand and the minimum is ignored,
// as the last case shows with 500 against 110.
TEST_F(DialogTest, FramedDialogsGrowToWholeTiles) {
    struct Case {
        const char* attributes;
        std::string body;
        bool hasPainter;
        int width;
        int height;
    };
    const Case cases[] = {
        // 40 + 3 x 30 = 130: two tiles would give only 100. 20 + 1 x 10 = 30.
        {"minwidth=\"110\" minheight=\"25\"", framePainter("painter"), true, 130, 30},
        {"painterid=\"FRAME\" minwidth=\"110\" minheight=\"25\"", "", true, 130, 30},
        // The minimum size replaces the size given; absent, it is 0: the corners alone.
        {"painterid=\"FRAME\" width=\"300\" height=\"300\"", "", true, 40, 20},
        // Without autoenlarge the frame takes the size it is given.
        {"painterid=\"FRAME\" autoenlarge=\"false\" width=\"110\" height=\"25\" minwidth=\"1\"", "",
         true, 110, 25},
        // Unknown frames, and a "painter" that is no definition (which hides "painterid").
        {"painterid=\"NO_SUCH\" width=\"110\" height=\"25\"", "", false, 110, 25},
        {"painter=\"FRAME\" painterid=\"FRAME\" width=\"110\" height=\"25\"", "", false, 110, 25},
        {"width=\"110\" height=\"25\" minwidth=\"500\"", "", false, 110, 25},
    };
    // The attributes are the failure message, since a loop gives no other hint which case failed.
    for (const Case& test : cases) {
        Holder<Dialog> dialog = make(test.attributes, test.body);
        EXPECT_EQ(dialog->getPainter() != nullptr, test.hasPainter) << test.attributes;
        EXPECT_EQ(dialog->getWidth(), test.width) << test.attributes;
        EXPECT_EQ(dialog->getHeight(), test.height) << test.attributes;
    }
}

// The dialog keeps two sizes: the one asked for and the one snapped to tiles. 71 does not fit 40 +
// 1 x 30 = 70, so it snaps to 40 + 2 x 30 = 100, while 71 is remembered. Without the painter the
// asked sizes show again: 71 wide and 25 high, no longer 30.
TEST_F(DialogTest, LaterSizesSnapAndDroppingThePainterGivesTheAskedSizeBack) {
    Holder<Dialog> dialog = make("painterid=\"FRAME\" minwidth=\"110\" minheight=\"25\"");
    dialog->setWidth(71);
    EXPECT_EQ(dialog->getWidth(), 100);
    EXPECT_EQ(dialog->getRequestedWidth(), 71);
    dialog->setPainter(nullptr);
    EXPECT_EQ(dialog->getWidth(), 71);
    EXPECT_EQ(dialog->getHeight(), 25);
    EXPECT_TRUE(dialog->needsRebuild());
}

TEST_F(DialogTest, FrameShowsOnlyItsPartsOnAClearCanvas) {
    // Autoenlarge is off so that the dialog stays 4 x 3, small enough to list each pixel.
    Holder<Dialog> dialog = make("painterid=\"CORNER_ONLY\" autoenlarge=\"false\" width=\"4\" "
                                 "height=\"3\"");
    Holder<MemoryBuffer32> screen = filledImage(4, 3, 0);
    Holder<Painter> painter(screen->createPainter());
    // Drawing is what builds the image; the checks below on the painter and on needsRebuild hold
    // because this draw has used up the pending change.
    dialog->draw(*painter);
    auto* shown = static_cast<MemoryBuffer32*>(dialog->getImage());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown, dialog->getFrameImage()) << "the dialog shows a copy of its frame";
    const std::uint32_t R = 0xFFFF0000;
    // Rows of four from the top: the 2 x 2 corner fills the left half of the first two rows, and
    // the rest stays 0 because no other part is defined.
    EXPECT_TRUE(pixelsMatch(*shown, {R, R, 0, 0, R, R, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(dialog->getPainter()->isChanged());
    EXPECT_FALSE(dialog->needsRebuild());
}

// A buffered dialog at (2, 2) with the 6 x 6 background and a 2 x 2 sprite at (1, 1).
class BufferedDialogTest : public DialogTest {
protected:
    // The base comes first, since making the dialog needs its registry and pictures. Together the
    // offsets put the sprite at 2 + 1 = 3 on the screen, covering pixels 3 and 4 both ways.
    void SetUp() override {
        DialogTest::SetUp();
        dialog = make("x=\"2\" y=\"2\" usebuffer=\"true\" background=\"back\" "
                      "section=\"pictures\"");
        child = new Sprite(1, 1, filledImage(2, 2, kGreen, false).get());
        dialog->add(child.get());
        dialog->enter();
    }
    // The holders are members and would otherwise live until the fixture is destroyed, after the
    // managers are gone. They are let go here, before the base shuts those down.
    void TearDown() override {
        child.reset();
        dialog.reset();
        DialogTest::TearDown();
    }

    // The screen after drawing the dialog onto a clear 10 x 10 screen.
    Holder<MemoryBuffer32> drawn() {
        // A fresh clear screen each time, so nothing from an earlier draw can pass for new output.
        // Some tests ignore the result and call this just to bring the dialog's image up to date.
        Holder<MemoryBuffer32> screen = filledImage(10, 10, 0);
        Holder<Painter> painter(screen->createPainter());
        dialog->draw(*painter);
        return screen;
    }

    static std::uint32_t at(const MemoryBuffer32& screen, int x, int y) {
        return screen.pixel(x, y);
    }

    Holder<Dialog> dialog;
    Holder<Sprite> child;
};

TEST_F(BufferedDialogTest, ComponentsAreDrawnIntoTheDialogsImage) {
    EXPECT_FALSE(dialog->getContainer()->isVisible()) << "the scene must not draw them again";
    Holder<MemoryBuffer32> screen = drawn();
    // Samples both sides of each border: the sprite ends at 4, so 5 is background again, and the 6
    // x 6 dialog covers 2 to 7, so 8 is the first pixel outside it.
    EXPECT_EQ(at(*screen, 2, 2) & 0xFFFFFF, kBackground & 0xFFFFFF);
    EXPECT_EQ(at(*screen, 3, 3) & 0xFFFFFF, kGreen & 0xFFFFFF);
    EXPECT_EQ(at(*screen, 4, 4) & 0xFFFFFF, kGreen & 0xFFFFFF);
    EXPECT_EQ(at(*screen, 5, 5) & 0xFFFFFF, kBackground & 0xFFFFFF);
    EXPECT_EQ(at(*screen, 8, 8), 0u);
}

TEST_F(BufferedDialogTest, AChangedComponentRepaintsTheImageAtTheNextDraw) {
    drawn();
    // A repaint gives the dialog another image object, so comparing pointers tells whether one
    // took place.
    PixelBuffer* first = dialog->getImage();
    drawn();
    EXPECT_EQ(dialog->getImage(), first) << "nothing changed, nothing repainted";

    child->setImage(filledImage(2, 2, kBlue, false).get());
    Holder<MemoryBuffer32> screen = drawn();
    EXPECT_NE(dialog->getImage(), first);
    EXPECT_EQ(at(*screen, 3, 3) & 0xFFFFFF, kBlue & 0xFFFFFF);
}

TEST_F(BufferedDialogTest, ANewLabelTextRepaintsTheImage) {
    Holder<GlyphSet> font = fonttest::makeGlyphSet(R"(sidepad="0" spacewidth="2" lineheight="3")",
                                                   {{"A", 0, 0, 2, 3, 2}, {"B", 0, 0, 2, 3, 2}});
    // The label is added before the first draw, so that its joining the dialog is not mistaken for
    // a change of text later.
    Holder<Label> label(new Label(font.get(), 0, 0, 0, 0, Label::kTextUnwrapped));
    label->setText(u"A");
    dialog->add(label.get());
    drawn();
    PixelBuffer* first = dialog->getImage();
    label->setText(u"A");
    drawn();
    EXPECT_EQ(dialog->getImage(), first) << "the same text changes nothing";
    label->setText(u"AB");
    drawn();
    EXPECT_NE(dialog->getImage(), first);
}

// A change inside the inner dialog must not make the outer one repaint. The same setAlpha on a
// direct child does, which shows that the first result is not due to alpha changes being ignored.
TEST_F(BufferedDialogTest, ANestedDialogKeepsItsChangesToItself) {
    Holder<Dialog> inner(new Dialog());
    Holder<Sprite> innerSprite(new Sprite(0, 0, filledImage(1, 1, kGreen).get()));
    inner->add(innerSprite.get());
    dialog->add(inner.get());
    drawn();
    PixelBuffer* first = dialog->getImage();

    innerSprite->setAlpha(100);
    drawn();
    EXPECT_EQ(dialog->getImage(), first);

    child->setAlpha(100);
    drawn();
    EXPECT_NE(dialog->getImage(), first);
}

TEST_F(DialogTest, ABufferedDialogWithoutFrameOrBackgroundShowsNothing) {
    Holder<Dialog> dialog = make("usebuffer=\"true\"");
    Holder<Sprite> child(new Sprite(0, 0, filledImage(2, 2, kGreen).get()));
    dialog->add(child.get());
    Holder<MemoryBuffer32> screen = filledImage(3, 3, 0);
    Holder<Painter> painter(screen->createPainter());
    dialog->draw(*painter);
    // With neither frame nor background there is no image to paint the components into, and the
    // hidden container keeps them off the screen as well, so all nine pixels stay clear.
    EXPECT_EQ(dialog->getImage(), nullptr);
    EXPECT_FALSE(dialog->getContainer()->isVisible());
    EXPECT_TRUE(pixelsMatch(*screen, std::vector<std::uint32_t>(9, 0)));
    // The result tells whether the mode changed: false for the mode it already has, true for the
    // switch back, which also makes the container visible again.
    EXPECT_FALSE(dialog->setUseBuffer(true)) << "already buffered";
    EXPECT_TRUE(dialog->setUseBuffer(false));
    EXPECT_TRUE(dialog->getContainer()->isVisible());
}

// Records what reaches it; stands for a widget of the dialog.
struct RecordingListener : InputListener {
    // Counts let the drag tests tell input that reached the widget from input the dialog kept. The
    // press handler returns false, so a true result from the scene handler must come from
    // elsewhere.
    int presses = 0;
    int moves = 0;
    void mouseMove(int, int, int) override { ++moves; }
    bool leftDown(int, int, int, bool) override {
        ++presses;
        return false;
    }
};

// A movable 50 x 50 dialog at (10, 10), shown, its input delivered by a scene's handler in
// front of which it sits, with a widget listener in its group.
class DialogDragTest : public DialogTest {
protected:
    // The dialog is entered because a new one starts inactive. At (10, 10) and 50 x 50 it covers
    // 10 to 59 both ways, which is the range the presses in the tests are chosen from.
    void SetUp() override {
        DialogTest::SetUp();
        dialog = make("movable=\"true\" x=\"10\" y=\"10\" width=\"50\" height=\"50\"");
        dialog->addListener(&widget, true);
        dialog->enter();
        handler = new SceneInputHandler();
        handler->addGroup(dialog.get());
    }
    // The dialog's group points at the widget member, so the dialog is released here, while that
    // member still exists.
    void TearDown() override {
        handler.reset();
        dialog.reset();
        DialogTest::TearDown();
    }

    Holder<Dialog> dialog;
    Holder<SceneInputHandler> handler;
    RecordingListener widget;
};

TEST_F(DialogDragTest, APressThatStaysWithinThreePixelsDoesNotMove) {
    EXPECT_TRUE(handler->leftDown(20, 20, 0, false));
    // Three pixels on both axes at once, (20, 20) to (23, 17), is the largest move that still
    // counts as a click.
    handler->mouseMove(23, 17, 0);
    EXPECT_FALSE(dialog->isDragging());
    EXPECT_TRUE(handler->leftUp(23, 17, 0)) << "the release reports the hit test";
    EXPECT_EQ(dialog->getX(), 10);
    EXPECT_EQ(dialog->getY(), 10);
    EXPECT_TRUE(dialog->isActive());

    // Released off the dialog, the release is not consumed.
    EXPECT_TRUE(dialog->leftDown(11, 11, 0, false));
    // Called on the dialog itself, so the result is its own answer and not that of the scene
    // handler.
    EXPECT_FALSE(dialog->leftUp(5, 5, 0));
}

TEST_F(DialogDragTest, AFourPixelMoveStartsADragThatFollowsThePointer) {
    handler->leftDown(20, 20, 0, false);
    // Both counts are taken after the first press, so only what happens from here on is compared.
    const int pressesBefore = widget.presses;
    const int movesBefore = widget.moves;

    // Four pixels across is past the threshold. The drag counts from the press point, so x becomes
    // 10 + 4 = 14 at once instead of losing the first pixels.
    handler->mouseMove(24, 20, 0);
    EXPECT_TRUE(dialog->isDragging());
    EXPECT_EQ(dialog->getX(), 14) << "the first step includes the way to the threshold";
    EXPECT_EQ(dialog->getY(), 10);
    // While dragging the group is inactive, which is why the widget sees neither moves nor presses
    // until the release activates it again.
    EXPECT_FALSE(dialog->isActive());

    handler->mouseMove(30, 25, 0);
    // Still measured from the press at (20, 20): 10 + 10 = 20 across and 10 + 5 = 15 down.
    EXPECT_EQ(dialog->getX(), 20);
    EXPECT_EQ(dialog->getY(), 15);
    // A press while dragging (its release lost outside the window) reaches only the dialog,
    // which goes on dragging.
    EXPECT_TRUE(handler->leftDown(31, 26, 0, false));
    EXPECT_TRUE(dialog->isDragging());
    EXPECT_EQ(widget.moves, movesBefore + 1) << "the move that started the drag, then nothing";
    EXPECT_EQ(widget.presses, pressesBefore);

    EXPECT_TRUE(handler->leftUp(30, 25, 0));
    EXPECT_FALSE(dialog->isDragging());
    EXPECT_TRUE(dialog->isActive());
    handler->leftDown(31, 26, 0, false);
    EXPECT_EQ(widget.presses, pressesBefore + 1);
}

// The release at (40, 40) is inside the dialog and yet not consumed, unlike with a movable dialog,
// where a release inside returns true.
TEST_F(DialogDragTest, AFixedDialogTakesPressesAndStaysPut) {
    dialog->setMovable(false);
    EXPECT_TRUE(dialog->leftDown(20, 20, 0, false));
    dialog->mouseMove(40, 40, 0);
    EXPECT_EQ(dialog->getX(), 10);
    EXPECT_FALSE(dialog->leftUp(40, 40, 0));
    EXPECT_FALSE(dialog->leftDown(5, 5, 0, false)) << "a press beside the dialog is not its";
}

// A new dialog is its own group's owner and only listener, but the group stays inactive until
// enter. Entering also asks for a rebuild, so the next draw paints it.
TEST_F(DialogTest, EnterAndLeaveSwitchTheGroup) {
    Holder<Dialog> dialog(new Dialog());
    EXPECT_FALSE(dialog->isActive());
    EXPECT_EQ(dialog->owner(), static_cast<InputListener*>(dialog.get()));
    ASSERT_EQ(dialog->listeners().size(), 1u);
    EXPECT_TRUE(dialog->enter());
    EXPECT_TRUE(dialog->isActive());
    EXPECT_TRUE(dialog->needsRebuild());
    dialog->leave();
    EXPECT_FALSE(dialog->isActive());
}

TEST_F(DialogTest, ADyingDialogLeavesEveryInputHandler) {
    Holder<SceneInputHandler> first(new SceneInputHandler());
    Holder<SceneInputHandler> second(new SceneInputHandler());
    Holder<Dialog> stays(new Dialog());
    {
        // The inner scope ends the dialog's life while two handlers still list it. A handler's
        // entry does not keep a dialog alive, so the dialog has to take itself out of each one.
        Holder<Dialog> dialog(new Dialog());
        dialog->enter();
        first->addGroup(dialog.get());
        first->addGroup(stays.get());
        second->addGroup(dialog.get());
    }
    ASSERT_EQ(first->groups().size(), 1u);
    EXPECT_EQ(first->groups().front(), static_cast<InputListenerGroup*>(stays.get()));
    EXPECT_TRUE(second->groups().empty());
    // The group left over was never entered and is inactive, so nobody takes the press.
    EXPECT_FALSE(first->leftDown(1, 1, 0, false)) << "delivery meets no dead group";
}

TEST_F(DialogTest, NewDialogsPutTheTooltipListenerFirst) {
    RecordingListener tooltip;
    Holder<Dialog> before(new Dialog());
    // The listener is static and is applied when a dialog is made: the one made before is left
    // alone. It is reset right after, ahead of the assertions, so a failure cannot leave a pointer
    // to this local for later tests.
    Dialog::setTooltipListener(&tooltip);
    Holder<Dialog> after = make("");
    Dialog::setTooltipListener(nullptr);
    ASSERT_EQ(after->listeners().size(), 2u);
    EXPECT_EQ(after->listeners().front(), &tooltip);
    EXPECT_FALSE(before->contains(&tooltip));

    // Clearing the static pointer does not touch dialogs that already have the listener; this call
    // does, and leaves the dialog's own entry in place.
    Dialog::removeListenerFromEveryDialog(&tooltip);
    EXPECT_FALSE(after->contains(&tooltip));
    EXPECT_TRUE(after->contains(after.get()));
}

} // namespace
