#include "framework/graphics/frames/DialogPainter.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/GraphicsClasses.h"
#include "framework/graphics/painters/Painter.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/graphics/resources/TestPictureResources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using pixeltest::filledImage;
using pixeltest::hex;
using pixeltest::pixelsMatch;

// The nine part names in "images" order.
const char* const kPartNames[] = {"tl", "t", "tr", "l", "c", "r", "bl", "b", "br"};

// A resource manager holding the frame pictures of section "frame", and painters made from
// definition text through the class registry.
class DialogPainterTest : public testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        registerGraphicsClasses();
        ResourceManager::create();
    }
    void TearDown() override {
        ResourceManager::shutdown();
        ClassRegistry::releaseInstance();
    }

    // The painter of `<DialogPainter section="frame" attributes>` with one "images" entry per
    // name (an empty name stays empty).
    Holder<DialogPainter> make(const std::vector<std::string>& names,
                               const std::string& attributes = "") {
        std::string images;
        for (const std::string& name : names) {
            images += "<String value=\"" + name + "\"/>";
        }
        Holder<ConfigDocument> document(new ConfigDocument);
        document->loadFromText("<root><DialogPainter id=\"p\" section=\"frame\" " + attributes +
                               "><Vector id=\"images\">" + images + "</Vector></DialogPainter>" +
                               "</root>");
        Object* made = ClassRegistry::get()->createFromNode(document->findChild("p"));
        EXPECT_TRUE(isKindOf<DialogPainter>(made));
        return Holder<DialogPainter>(static_cast<DialogPainter*>(made));
    }

    Holder<DialogPainter> makeNinePart(const std::string& attributes = "") {
        return make(std::vector<std::string>(std::begin(kPartNames), std::end(kPartNames)),
                    attributes);
    }

    static Holder<MemoryBuffer32> canvas(int width, int height, std::uint32_t fill = 0) {
        return filledImage(width, height, fill);
    }

    static void paint(DialogPainter& painter, MemoryBuffer32& target) {
        Holder<Painter> onTarget(target.createPainter());
        painter.paint(*onTarget);
    }
};

// Corners 16 x 16, top and bottom 8 wide, left and right 12 high, centre 8 x 12.
void addSnapParts() {
    picturetest::addPictures("frame", {
                                          {"tl", filledImage(16, 16, 0xFF000000).get()},
                                          {"t", filledImage(8, 16, 0xFF000000).get()},
                                          {"tr", filledImage(16, 16, 0xFF000000).get()},
                                          {"l", filledImage(16, 12, 0xFF000000).get()},
                                          {"c", filledImage(8, 12, 0xFF000000).get()},
                                          {"r", filledImage(16, 12, 0xFF000000).get()},
                                          {"bl", filledImage(16, 16, 0xFF000000).get()},
                                          {"b", filledImage(8, 16, 0xFF000000).get()},
                                          {"br", filledImage(16, 16, 0xFF000000).get()},
                                      });
}

TEST_F(DialogPainterTest, SizesSnapToTheCornersPlusWholeTiles) {
    addSnapParts();
    struct Case {
        std::vector<std::string> names;
        int asked;
        int width;
        int height;
    };
    const std::vector<std::string> all(std::begin(kPartNames), std::end(kPartNames));
    const Case cases[] = {
        {all, 100, 104, 104}, // 32 + ceil(68 / 8) x 8, 32 + ceil(68 / 12) x 12
        {all, 104, 104, 104}, // already whole tiles across, and 32 + 6 x 12 down
        {all, 96, 96, 104},   // 32 + 8 x 8 is whole; 64 / 12 is not
        {all, 33, 40, 44},    // one pixel past the corners takes a whole tile
        {all, 10, 32, 32},    // below the corners: the corners alone
        {all, -5, 32, 32},
        // Without corners the sides are the fixed share.
        {{"", "t", "", "l", "c", "r", "", "b", ""}, 100, 104, 104},
        // Without top and bottom the centre is the tile.
        {{"tl", "", "tr", "l", "c", "r", "bl", "", "br"}, 100, 104, 104},
        // Only corners: nothing to tile, the size is at least the corners.
        {{"tl", "", "tr", "", "", "", "bl", "", "br"}, 100, 100, 100},
        {{"tl", "", "tr", "", "", "", "bl", "", "br"}, 20, 32, 32},
        // No parts at all: every size is its own.
        {{}, 77, 77, 77},
        {{"", "", "missing"}, 77, 77, 77},
    };
    for (const Case& test : cases) {
        Holder<DialogPainter> painter = make(test.names);
        EXPECT_EQ(painter->snapWidth(test.asked), test.width) << test.asked;
        EXPECT_EQ(painter->snapHeight(test.asked), test.height) << test.asked;
    }
}

TEST_F(DialogPainterTest, AlphaAttributesDecideHowPartsAreCopied) {
    struct Case {
        const char* attributes;
        bool adjustAlpha;
        bool useMaxAlpha;
    };
    const Case cases[] = {
        {"", true, false},
        {"adjustalpha=\"false\"", false, false},
        {"initalpha=\"false\"", false, false},
        {"adjustalpha=\"true\" initalpha=\"false\"", false, false}, // initalpha decides
        {"adjustalpha=\"false\" initalpha=\"true\"", true, false},
        {"usemaxalpha=\"true\"", true, false}, // takes initalpha's value, absent = false
        {"usemaxalpha=\"false\" initalpha=\"true\"", true, true}, // its own value is not read
        {"usemaxalpha=\"true\" initalpha=\"false\"", false, false},
    };
    for (const Case& test : cases) {
        Holder<DialogPainter> painter = make({}, test.attributes);
        EXPECT_EQ(painter->adjustsAlpha(), test.adjustAlpha) << test.attributes;
        EXPECT_EQ(painter->usesMaxAlpha(), test.useMaxAlpha) << test.attributes;
        EXPECT_TRUE(painter->isChanged()) << test.attributes;
    }
}

TEST_F(DialogPainterTest, PaintsASmallNinePartFrame) {
    // Corners 2 x 2 at half alpha, edges 2 deep and one tile long, an opaque 1 x 1 centre
    // without alpha channel whose alpha byte means nothing.
    picturetest::addPictures("frame", {
                                          {"tl", filledImage(2, 2, 0x80A00000).get()},
                                          {"t", filledImage(1, 2, 0xFF00B000).get()},
                                          {"tr", filledImage(2, 2, 0x80A10000).get()},
                                          {"l", filledImage(2, 1, 0xFF0000C0).get()},
                                          {"c", filledImage(1, 1, 0x00DDDDDD, false).get()},
                                          {"r", filledImage(2, 1, 0xFF0000C1).get()},
                                          {"bl", filledImage(2, 2, 0x80A20000).get()},
                                          {"b", filledImage(1, 2, 0xFF00B100).get()},
                                          {"br", filledImage(2, 2, 0x80A30000).get()},
                                      });
    Holder<DialogPainter> painter = makeNinePart();
    Holder<MemoryBuffer32> target = canvas(6, 5);
    paint(*painter, *target);

    const std::uint32_t TL = 0x80A00000, T = 0xFF00B000, TR = 0x80A10000, L = 0xFF0000C0,
                        C = 0xFFDDDDDD, R = 0xFF0000C1, BL = 0x80A20000, B = 0xFF00B100,
                        BR = 0x80A30000;
    EXPECT_TRUE(pixelsMatch(*target, {
                                         TL, TL, T, T, TR, TR, //
                                         TL, TL, T, T, TR, TR, //
                                         L,  L,  C, C, R,  R,  //
                                         BL, BL, B, B, BR, BR, //
                                         BL, BL, B, B, BR, BR, //
                                     }));
    EXPECT_FALSE(painter->isChanged());
}

TEST_F(DialogPainterTest, CentreAlphaFollowsTheAlphaTreatment) {
    struct Case {
        const char* attributes;
        std::uint32_t centre;
        bool centreHasAlpha;
        std::uint32_t canvasBefore;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // Copied without blending; an image without alpha channel makes the area opaque.
        {"", 0x00FF0000, false, 0x00000000, 0xFFFF0000},
        // Its alpha channel is copied along.
        {"", 0x40FF0000, true, 0x90000000, 0x40FF0000},
        // Or the larger alpha is kept.
        {"initalpha=\"true\" usemaxalpha=\"true\"", 0x40FF0000, true, 0x90000000, 0x90FF0000},
        {"initalpha=\"true\" usemaxalpha=\"true\"", 0x40FF0000, true, 0x10000000, 0x40FF0000},
        // Blended by its alpha, as any blit at full painter alpha (weight 128 x 255 / 256 =
        // 127, red 255 x 127 / 256 = 126); the canvas keeps its own alpha.
        {"adjustalpha=\"false\"", 0x80FF0000, true, 0x20000000, 0x207E0000},
        {"initalpha=\"false\" adjustalpha=\"true\"", 0x80FF0000, true, 0x20000000, 0x207E0000},
    };
    for (const Case& test : cases) {
        ResourceManager::shutdown();
        ResourceManager::create();
        Holder<MemoryBuffer32> centre = filledImage(2, 2, test.centre, test.centreHasAlpha);
        picturetest::addPictures("frame", {{"c", centre.get()}});
        Holder<DialogPainter> painter = make({"", "", "", "", "c"}, test.attributes);
        Holder<MemoryBuffer32> target = canvas(3, 3, test.canvasBefore);
        paint(*painter, *target);
        EXPECT_TRUE(pixelsMatch(*target, std::vector<std::uint32_t>(9, test.expected)))
            << test.attributes << " centre " << hex(test.centre);
        EXPECT_EQ(centre->hasAlpha(), test.centreHasAlpha) << "flag put back";
    }
}

TEST_F(DialogPainterTest, MissingAndEmptyPartsLeaveTheCanvasAlone) {
    // "t" has no width and "l" no height: tiling either would never advance.
    picturetest::addPictures("frame", {
                                          {"t", createBuffer32(0, 2)},
                                          {"l", createBuffer32(2, 0)},
                                          {"tr", filledImage(1, 1, 0xFF123456).get()},
                                      });
    // Empty names, a name the section does not hold, parts past the end of the list.
    Holder<DialogPainter> painter = make({"", "t", "tr", "l", "unknown"});
    EXPECT_EQ(painter->getImage(DialogPainterBase::kTopLeft), nullptr);
    EXPECT_EQ(painter->getImage(DialogPainterBase::kCentre), nullptr);
    EXPECT_EQ(painter->getImage(DialogPainterBase::kBottomRight), nullptr);
    EXPECT_EQ(painter->getImage(-1), nullptr);
    ASSERT_NE(painter->getImage(DialogPainterBase::kTopRight), nullptr);

    const std::uint32_t before = 0x11223344;
    Holder<MemoryBuffer32> target = canvas(3, 2, before);
    paint(*painter, *target);
    EXPECT_TRUE(pixelsMatch(*target, {before, before, 0xFF123456, before, before, before}));
}

TEST_F(DialogPainterTest, ImagesFollowWhatTheResourceManagerHolds) {
    picturetest::addPictures("frame", {{"c", filledImage(1, 1, 0xFF00FF00).get()}});
    Holder<DialogPainter> painter = make({"", "", "", "", "c"});
    EXPECT_NE(painter->getImage(DialogPainterBase::kCentre), nullptr);
    ResourceManager::get()->unloadResource("c", "frame");
    EXPECT_EQ(painter->getImage(DialogPainterBase::kCentre), nullptr);
    ResourceManager::get()->loadResource("c", "frame");
    EXPECT_NE(painter->getImage(DialogPainterBase::kCentre), nullptr);

    // The same name in another section is another picture.
    Holder<DialogPainter> elsewhere = make({"", "", "", "", "c"});
    ResourceManager::get()->removeSection("frame", true);
    EXPECT_EQ(elsewhere->getImage(DialogPainterBase::kCentre), nullptr);
}

} // namespace
