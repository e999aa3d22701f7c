/*
 * Checks the dialog that shows a player's bookmark, along with the scaling of its picture. The
 * fixture tests write a bookmark into the one player's progress and only then make the dialog,
 * because labels and picture are read straight after creation with no frame run in between. The
 * collection, pictures and texts set up beforehand are what the bookmark's numbers are looked up
 * in. The last test needs none of this and calls the scaling function directly.
 */
#include "game/shell/dialogs/DialogContinue.h"

#include "framework/widgets/text/Label.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts mode, category and date are markers: a label that still shows its own was left alone
// by the dialog. The sprite's place is the corner of the window the picture is centred on.
const char* const kQuestion = R"(
    <DialogContinue id="BOOKMARK" x="160" y="130" width="480" height="350">
        <Vector id="components">
            <Sprite id="1" name="IMAGE_SPRITE" x="48" y="148"/>
            <Label id="2" name="GAMEMODE_LABEL" x="250" y="150" text="mode"/>
            <Label id="3" name="CATEGORY_LABEL" x="250" y="182" text="category"/>
            <Label id="4" name="DATETIME_LABEL" x="250" y="214" text="date"/>
            <Button id="5" name="DIALOG_YES_BUTTON" x="105" y="276"/>
            <Button id="6" name="DIALOG_NO_BUTTON" x="255" y="276"/>
        </Vector>
    </DialogContinue>)";

// Two collection groups, which also stand for the first two challenge categories: the first
// with two puzzles, the second with one whose picture did not load (no pixels).
const char* const kCollection = R"(<root>
    <Collection id="Collection"><Vector id="collectiongroups">
        <CollectionGroup collectionGroupID="0" screenName="Petals">
            <Vector id="puzzles">
                <Puzzle puzzleID="0" imageFile="WIDE"/>
                <Puzzle puzzleID="1" imageFile="OTHER"/>
            </Vector>
        </CollectionGroup>
        <CollectionGroup collectionGroupID="1" screenName="Waves">
            <Vector id="puzzles"><Puzzle puzzleID="5" imageFile="BROKEN"/></Vector>
        </CollectionGroup>
    </Vector></Collection></root>)";

class DialogContinueTest : public shelltest::ShellScreenFixture {
protected:
    void SetUp() override {
        ShellScreenFixture::SetUp();
        useDialogs(kQuestion);
        makeDefinitions(kCollection);
        addPicture("WIDE", DialogContinue::kPictureSection, 400, 300, 0xFF3366CCu, false);
        addPicture("OTHER", DialogContinue::kPictureSection, 200, 100, 0xFF3366CCu, false);
        // The name BROKEN is known to the resources, so it is the emptiness of the picture that is
        // put to the test, not a failed lookup.
        resources.add("BROKEN", DialogContinue::kPictureSection, createBuffer32(0, 0), false);
        setText("CHALLENGE_NAME", u"Challenge");
        setText("COLLECTION_NAME", u"Collection");
        progress = &addPlayer();
    }

    // What one dialog displayed, copied out so that it outlives the dialog; a pictureWidth of 0
    // means the sprite had no image.
    struct Shown {
        std::u16string mode, category, date;
        int pictureWidth = 0;
    };
    // Each call makes a new dialog, so a label left alone shows its defined text and not that of
    // an earlier case.
    Shown show(const PlayerProgress& bookmark) {
        *progress = bookmark;
        Holder<DialogContinue> dialog = make<DialogContinue>("BOOKMARK");
        auto text = [&](const char* label) {
            return static_cast<Label*>(dialog->findComponent(label))->getText();
        };
        Sprite* picture = dialog->getPictureSprite();
        return {text(DialogContinue::kGameModeLabel), text(DialogContinue::kCategoryLabel),
                text(DialogContinue::kDateLabel),
                picture->getImage() ? picture->getImage()->getWidth() : 0};
    }

    PlayerProgress* progress = nullptr;
};

// Takes a category and a group, and a puzzle number for each mode, so that a case can also fill
// the fields its mode must ignore.
PlayerProgress bookmark(int mode, int category, int group, int challengePuzzle,
                        int collectionPuzzle, const std::u16string& date = u"Tue Mar 05") {
    PlayerProgress record;
    record.bookmarkGameMode = mode;
    record.bookmarkCategoryID = category;
    record.bookmarkCollectionGroupID = group;
    record.bookmarkPuzzleIDChallenge = challengePuzzle;
    record.bookmarkPuzzleIDCollection = collectionPuzzle;
    record.setBookmarkDateTime(date);
    return record;
}

// The bookmark names its category and puzzle by the mode it was made in; anything the game
// does not have (an index out of range, negative, or past the group's puzzles) shows nothing of
// it, and a picture without pixels shows no picture.
TEST_F(DialogContinueTest, ItShowsTheBookmarkOfEachModeAndNothingItCannotFind) {
    struct Case {
        const char* what;
        PlayerProgress record;
        Shown shown;
    };
    // The first two cases give category and group different values: mode 3 with category 0 and
    // group 1 must say Petals, where reading the group would say Waves. Challenge puzzle 6 still
    // finds a picture in a group of two, so that number is not a plain index into the group.
    const Case cases[] = {
        {"challenge", bookmark(3, 0, 1, 6, -1), {u"Challenge", u"Petals", u"Tue Mar 05", 200}},
        {"collection", bookmark(2, 1, 0, -1, 0), {u"Collection", u"Petals", u"Tue Mar 05", 200}},
        {"no bookmark", bookmark(-1, 0, 0, 0, 0), {u"mode", u"category", u"date", 0}},
        {"another mode", bookmark(1, 0, 0, 0, 0), {u"mode", u"category", u"date", 0}},
        {"no category", bookmark(3, -1, 0, 0, 0), {u"Challenge", u"category", u"Tue Mar 05", 0}},
        {"no puzzle", bookmark(3, 0, 0, -1, 0), {u"Challenge", u"Petals", u"Tue Mar 05", 0}},
        {"category too high",
         bookmark(3, 7, 0, 0, 0),
         {u"Challenge", u"category", u"Tue Mar 05", 0}},
        {"negative category",
         bookmark(3, -4, 0, 0, 0),
         {u"Challenge", u"category", u"Tue Mar 05", 0}},
        {"negative puzzle", bookmark(3, 0, 0, -5, 0), {u"Challenge", u"Petals", u"Tue Mar 05", 0}},
        {"past the group", bookmark(2, 0, 0, 0, 4), {u"Collection", u"Petals", u"Tue Mar 05", 0}},
        {"picture without pixels",
         bookmark(2, 0, 1, 0, 5),
         {u"Collection", u"Waves", u"Tue Mar 05", 0}},
        {"no date", bookmark(2, 0, 0, 0, 1, u""), {u"Collection", u"Petals", u"----------", 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown shown = show(c.record);
        EXPECT_EQ(shown.mode, c.shown.mode);
        EXPECT_EQ(shown.category, c.shown.category);
        EXPECT_EQ(shown.date, c.shown.date);
        EXPECT_EQ(shown.pictureWidth, c.shown.pictureWidth);
    }
}

// A 400 x 300 picture becomes 200 x 150, centred on the 180 x 118 window at the sprite's
// defined place (48, 148) and cut to it.
TEST_F(DialogContinueTest, ThePictureIsScaledAndCentredOnItsWindow) {
    *progress = bookmark(3, 0, 0, 0, -1);
    Holder<DialogContinue> dialog = make<DialogContinue>("BOOKMARK");
    Sprite* picture = dialog->getPictureSprite();
    ASSERT_NE(picture->getImage(), nullptr);
    EXPECT_EQ(picture->getWidth(), 200);
    EXPECT_EQ(picture->getHeight(), 150);
    // Across, 48 + 180/2 - 200/2 = 38, and down, 148 + 118/2 - 150/2 = 132: the picture overhangs
    // the window by 10 on the left and right and by 16 above and below.
    EXPECT_EQ(picture->getX(), 38);
    EXPECT_EQ(picture->getY(), 132);
    ASSERT_TRUE(picture->getClipRect().has_value());
    EXPECT_EQ(*picture->getClipRect(), (Rect{48, 148, 180, 118}));
    // (100, 75) is the middle of the 200 x 150 copy; a picture of one colour must keep it exactly
    // through the scaling.
    EXPECT_EQ(static_cast<MemoryBuffer32*>(picture->getImage())->pixel(100, 75), 0xFF3366CCu);
}

TEST(WidthScaledCopy, KeepsTheProportionsAndRefusesAnEmptyPicture) {
    struct Case {
        int width, height;
        int copyHeight; // 0: no copy
    };
    // The copy's height is 200 * height / width, rounded down: 3 x 1 gives 66 from 66.7. For 5000
    // x 10 it comes to 0.4, thus no rows, and no copy is made, just as for a picture with no width
    // or no height.
    for (const Case& c : {Case{400, 300, 150}, Case{3, 1, 66}, Case{200, 0, 0}, Case{0, 50, 0},
                          Case{5000, 10, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Holder<MemoryBuffer32> picture(createBuffer32(c.width, c.height));
        ASSERT_NE(picture.get(), nullptr);
        const Holder<MemoryBuffer32> copy = makeWidthScaledCopy(*picture, 200);
        EXPECT_EQ(copy ? copy->getHeight() : 0, c.copyHeight);
        if (copy) {
            EXPECT_EQ(copy->getWidth(), 200);
        }
    }
}

} // namespace
