/*
 * Tests the resource kinds that can be named in XML definitions: images, sounds, fonts and XML
 * files. A test typically writes encoded files into a scratch folder, makes a resource from one
 * element through the class registry, loads it and inspects the decoded object, the error flag and
 * the weight. The helpers at the top encode PNG and JPEG data in memory, so expected pixels stand
 * next to the input. Registry, file system and resource manager are shared singletons, created in
 * that order for each test and released in reverse. The last test sends whole sections through the
 * manager and waits for its background loading.
 */
#include "framework/core/audio/SoundManager.h"
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/files/Scrambler.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/GraphicsClasses.h"
#include "framework/graphics/images/Image.h"
#include "framework/graphics/resources/Sound.h"
#include "framework/graphics/resources/Xmlfile.h"
#include "framework/graphics/text/Font.h"
#include "platform/files/Paths.h"
#include "platform/system/Clock.h"
#include "tests/framework/graphics/text/TestGlyphSets.h"
#include "tests/support/RecordingSoundDevice.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

// Write callback for libpng: the io pointer is the string handed to png_set_write_fn, and each
// chunk is added at its end.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// An RGBA PNG of 0xAARRGGBB pixels, row by row.
std::string pngOf(int width, int height, const Pixels& pixels) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a non-zero result. The encoder is
    // then released and the caller gets an empty string along with a recorded test failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "PNG encoder failed";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<std::uint8_t> samples;
    for (std::uint32_t p : pixels) {
        // PNG stores the samples in the order red, green, blue, alpha, so 0x80112233 becomes the
        // bytes 11 22 33 80.
        samples.insert(samples.end(),
                       {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                        static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
    // The row pointers point into samples, which must not grow or go away until the picture is
    // written.
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(samples.data() + static_cast<std::size_t>(y) * width * 4);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A grey JPEG of one shade.
std::string jpegOf(int width, int height, std::uint8_t shade) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard error handler ends the process on a fatal error, so there is no failure path to
    // handle here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // The library allocates the output buffer itself and sets memory and size when compression
    // finishes. The bytes are therefore copied into the string after jpeg_finish_compress, and the
    // buffer is freed by hand after that.
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width), shade);
    // jpeg_write_scanlines advances next_scanline, which ends the loop; the same row is handed in
    // for each line of the picture.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(memory), size);
    jpeg_destroy_compress(&info);
    std::free(memory);
    return out;
}

// Scrambles its own by-value copy in place, so the caller's bytes stay readable. Tests store the
// result under the file name with ".!" added, where the scrambled file mode looks for it.
std::string scrambled(std::string bytes) {
    scrambleBuffer(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// Every resource kind over a scratch data folder, with a resource manager for the masks.
class ResourceKindsTest : public testing::Test {
protected:
    // The registry has to exist before the classes are registered in it, and they must be
    // registered before make() can turn an element into an object.
    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        registerGraphicsClasses();
        FileSystem::create("", kModePlainFile);
        ResourceManager::create();
    }
    // Reverse order of SetUp, so the manager shuts down while the file system and the registry are
    // still there.
    void TearDown() override {
        ResourceManager::shutdown();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    // Creates the parent folders first, so a name such as "pics/disk.png" works in the empty
    // scratch folder.
    void write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((scratch / name).parent_path());
        writeWholeFile(scratch / name, bytes);
    }

    // A resource made by name from one definition element, as the manager makes them.
    template <typename Kind>
    Holder<Kind> make(const std::string& element) {
        Holder<ConfigDocument> document(new ConfigDocument());
        document->loadFromText("<root>" + element + "</root>");
        // The root holds just the one element passed in, so the first child is the definition.
        ConfigValue* definition = document->children().begin()->second.get();
        Holder<Object> made(ClassRegistry::get()->createFromNode(definition));
        EXPECT_TRUE(isKindOf<Kind>(made.get())) << element;
        // A wrong or missing object gives an empty Holder next to the recorded failure, so the
        // pointer is never cast to a kind it does not have.
        return Holder<Kind>(isKindOf<Kind>(made.get()) ? static_cast<Kind*>(made.get()) : nullptr);
    }

    // Lists the pixels row by row from the top, the order pngOf takes them in, so a decoded
    // picture can be compared directly with its source list.
    static Pixels pixelsOf(const MemoryBuffer32& image) {
        Pixels pixels;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                pixels.push_back(image.pixel(x, y));
            }
        }
        return pixels;
    }

    ScratchFolder scratch;

private:
    // Must stay declared after scratch: members are built in declaration order, and this one needs
    // the folder's path.
    DataFolderHere dataFolder{scratch.path()};
};

TEST_F(ResourceKindsTest, EveryKindNameIsRegisteredAndAFontIsNoImageByKind) {
    for (const char* name : {"Image", "Sound", "Font", "Xmlfile", "DialogPainter"}) {
        EXPECT_TRUE(ClassRegistry::get()->isRegistered(name)) << name;
    }
    // A Font also has a picture, reached through image(), but code that tests for the Image kind
    // must not take it for one.
    Holder<Font> font = make<Font>("<Font id=\"f\" file=\"f.png\"/>");
    EXPECT_TRUE(isKindOf<Resource>(font.get()));
    EXPECT_FALSE(isKindOf<Image>(font.get()));
}

TEST_F(ResourceKindsTest, ReadsFileNameAndArchiveWord) {
    struct Case {
        const char* attributes;
        const char* file;
        int mode;
    };
    // A leading backslash is dropped and the others become slashes. The archive words are matched
    // by exact case, and an unknown word such as "disk" gives the default mode, just as a missing
    // attribute does.
    const Case cases[] = {
        {"file=\"\\pics\\a.png\"", "pics/a.png", kModeDefault},
        {"file=\"a.png\" archive=\"file\"", "a.png", kModePlainFile},
        {"file=\"a.png\" archive=\"zip\"", "a.png", kModeArchive},
        {"file=\"a.png\" archive=\"encryptfile\"", "a.png", kModeScrambledFile},
        {"file=\"a.png\" archive=\"encryptzip\"", "a.png", kModeScrambledArchive},
        {"file=\"a.png\" archive=\"ZIP\"", "a.png", kModeDefault},
        {"file=\"a.png\" archive=\"disk\"", "a.png", kModeDefault},
    };
    for (const Case& c : cases) {
        Holder<Image> image = make<Image>(std::string("<Image id=\"i\" ") + c.attributes + "/>");
        EXPECT_EQ(image->file(), c.file) << c.attributes;
        EXPECT_EQ(image->archiveMode(), c.mode) << c.attributes;
        EXPECT_EQ(image->weight(), 1);
    }
}

TEST_F(ResourceKindsTest, ReadsTheAttributesOfEachKind) {
    struct AlphaCase {
        const char* attribute;
        bool useAlpha;
    };
    // The alpha channel is used when the attribute is absent. An empty value and "false" turn it
    // off, but "0" does not, so the text is not read as a number.
    for (const AlphaCase& c : {AlphaCase{"", true}, AlphaCase{"usealphachannel=\"\"", false},
                               AlphaCase{"usealphachannel=\"false\"", false},
                               AlphaCase{"usealphachannel=\"0\"", true}}) {
        Holder<Image> image =
            make<Image>(std::string("<Image id=\"i\" file=\"a\" ") + c.attribute + "/>");
        EXPECT_EQ(image->usesAlphaChannel(), c.useAlpha) << c.attribute;
    }
    Holder<Image> coloured = make<Image>("<Image id=\"i\" file=\"a\" color=\"#ff8000\"/>");
    EXPECT_EQ(coloured->colour(), 0xff8000u);

    // With a mask and no file, the mask's name serves as the file name too, cleaned of its leading
    // backslash in the same way.
    Holder<Image> maskOnly = make<Image>("<Image id=\"i\" mask=\"\\m.png\"/>");
    EXPECT_EQ(maskOnly->file(), "m.png");
    EXPECT_TRUE(maskOnly->isOnlyMask());

    struct VolumeCase {
        const char* attribute;
        int volume;
    };
    // Volume keeps the low eight bits and is not clamped: 300 - 256 = 44. Without the attribute it
    // is 255.
    for (const VolumeCase& c : {VolumeCase{"", 255}, VolumeCase{"volume=\"300\"", 44},
                                VolumeCase{"volume=\"128\"", 128}}) {
        Holder<Sound> sound =
            make<Sound>(std::string("<Sound id=\"s\" file=\"a\" ") + c.attribute + "/>");
        EXPECT_EQ(sound->volume(), c.volume) << c.attribute;
    }

    Holder<Font> withFormat =
        make<Font>("<Font id=\"f\" file=\"f.png\" format=\"f.xml\" size=\"12\" attached=\"x\"/>");
    EXPECT_EQ(withFormat->formatFile(), "f.xml");
    EXPECT_EQ(withFormat->fontSize(), 0) << "size and attached are read only without a format";
    EXPECT_EQ(withFormat->attachedFile(), "");
    Holder<Font> sized = make<Font>("<Font id=\"f\" size=\"12\" attached=\"x.ttf\"/>");
    EXPECT_EQ(sized->fontSize(), 12);
    EXPECT_EQ(sized->attachedFile(), "x.ttf");
}

TEST_F(ResourceKindsTest, AnImageDecodesItsPictureAndDrawsOpaqueWithoutItsAlphaChannel) {
    // Four different alphas, one of them zero, show that colours come through unchanged:
    // 0x00778899 keeps its colour although it is fully transparent.
    const Pixels pixels = {0x80112233, 0xFF445566, 0x00778899, 0xFFAABBCC};
    write("a.png", pngOf(2, 2, pixels));
    Holder<Image> image = make<Image>("<Image id=\"i\" file=\"a.png\"/>");
    image->load();
    ASSERT_TRUE(image->isLoaded());
    ASSERT_FALSE(image->hasError());
    ASSERT_EQ(image->getObject(), image->image());
    EXPECT_EQ(pixelsOf(*image->image()), pixels);
    EXPECT_TRUE(image->image()->hasAlpha());
    EXPECT_TRUE(image->image()->isChanged());
    EXPECT_EQ(image->loadedWeight(), 1);

    // Turning the channel off is expected to clear the buffer's hasAlpha flag.
    Holder<Image> opaque =
        make<Image>("<Image id=\"i\" file=\"a.png\" usealphachannel=\"false\"/>");
    opaque->load();
    ASSERT_NE(opaque->image(), nullptr);
    EXPECT_FALSE(opaque->image()->hasAlpha());
}

TEST_F(ResourceKindsTest, AnImageThatIsNoPngIsReadAsJpeg) {
    write("photo.jpg", jpegOf(8, 4, 200));
    Holder<Image> image = make<Image>("<Image id=\"i\" file=\"photo.jpg\"/>");
    image->load();
    ASSERT_NE(image->image(), nullptr);
    EXPECT_EQ(image->image()->getWidth(), 8);
    EXPECT_EQ(image->image()->getHeight(), 4);
    // JPEG has no alpha, so the decoded pixel must be fully opaque. The shade itself is not
    // compared, as the compression is lossy.
    EXPECT_EQ(image->image()->pixel(3, 2) & 0xFF000000u, 0xFF000000u);
}

TEST_F(ResourceKindsTest, AnImageThatCannotBeHadIsLoadedWithAnError) {
    write("junk.png", "this is no picture");
    // A missing file, no file name at all and bytes that are no picture end alike: loaded, with an
    // error and no object. The loaded weight is still 1, the same as after a successful load.
    for (const char* element : {"<Image id=\"i\" file=\"missing.png\"/>", "<Image id=\"i\"/>",
                                "<Image id=\"i\" file=\"junk.png\"/>"}) {
        Holder<Image> image = make<Image>(element);
        image->load();
        EXPECT_TRUE(image->isLoaded()) << element;
        EXPECT_TRUE(image->hasError()) << element;
        EXPECT_EQ(image->getObject(), nullptr) << element;
        EXPECT_EQ(image->loadedWeight(), 1) << element;
    }
}

TEST_F(ResourceKindsTest, AMaskOnlyImageIsItsColourWithTheMasksRedAsAlpha) {
    // Red becomes alpha and the mask's own alpha is ignored: 0xFF400000 gives 0x40, and 0x10FF0000
    // gives 0xFF in spite of its alpha of 0x10. The colour bits come from the color attribute.
    write("m.png", pngOf(2, 1, {0xFF400000, 0x10FF0000}));
    Holder<Image> image = make<Image>("<Image id=\"i\" mask=\"m.png\" color=\"#123456\"/>");
    EXPECT_NE(image->describe().find("Only Mask: true; Mask File Name: m.png; "),
              std::string::npos);
    image->load();
    ASSERT_NE(image->image(), nullptr);
    EXPECT_EQ(pixelsOf(*image->image()), (Pixels{0x40123456, 0xFF123456}));
}

TEST_F(ResourceKindsTest, AMaskGivesThePictureItsAlphaAndIsKeptUnnamedOnce) {
    write("a.png", pngOf(2, 1, {0xFF112233, 0xFF445566}));
    // Reds of 0x80 and 0x00 replace the picture's full alpha, while its colours stay, even under
    // the transparent pixel.
    write("m.png", pngOf(2, 1, {0xFF800000, 0xFF000000}));
    Holder<Image> image = make<Image>("<Image id=\"i\" file=\"a.png\" mask=\"m.png\"/>");
    image->load();
    ASSERT_NE(image->image(), nullptr);
    EXPECT_EQ(pixelsOf(*image->image()), (Pixels{0x80112233, 0x00445566}));

    ResourceManager* manager = ResourceManager::get();
    // Loading the picture registers its mask with the manager as a resource of its own, in the
    // section "unnamed" under a generated id.
    ResourceSection* unnamed = manager->findSection("unnamed");
    ASSERT_NE(unnamed, nullptr);
    ASSERT_EQ(unnamed->resources().size(), 1u);
    Resource* mask = unnamed->findResource("UNIQUE_0");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->file(), "m.png");
    EXPECT_TRUE(mask->isLoaded());

    // A second picture with that mask uses the one already held.
    Holder<Image> second = make<Image>("<Image id=\"j\" file=\"a.png\" mask=\"m.png\"/>");
    second->load();
    EXPECT_EQ(unnamed->resources().size(), 1u);
    EXPECT_EQ(pixelsOf(*second->image()), (Pixels{0x80112233, 0x00445566}));
}

TEST_F(ResourceKindsTest, AMaskThatCannotBeLoadedLeavesThePicturesOwnAlpha) {
    write("a.png", pngOf(1, 1, {0x7F112233}));
    Holder<Image> image = make<Image>("<Image id=\"i\" file=\"a.png\" mask=\"gone.png\"/>");
    image->load();
    // A missing mask is not an error of the picture, unlike a missing picture file; the alpha of
    // 0x7F from the PNG is kept.
    EXPECT_FALSE(image->hasError());
    ASSERT_NE(image->image(), nullptr);
    EXPECT_EQ(image->image()->pixel(0, 0), 0x7F112233u);
}

TEST_F(ResourceKindsTest, AnArchiveWordPicksWhereThePictureIsRead) {
    const std::string inZip = pngOf(1, 1, {0xFF0000FF});
    zipFile zip = zipOpen64((scratch / "data.zip").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, "pics/z.png", &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, inZip.data(), static_cast<unsigned>(inZip.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    // Closing writes the archive's directory, without which it cannot be read, so this comes
    // before the file system is created again with the archive's name.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    write("pics/disk.png", pngOf(1, 1, {0xFF00FF00}));
    FileSystem::create("data.zip", kModePlainFile);

    struct Case {
        const char* element;
        std::optional<std::uint32_t> pixel;
    };
    // The word "zip" finds z.png in the archive and falls back to the folder for disk.png. "ZIP"
    // is not a known word, so the picture is looked up in the file system's own plain mode, where
    // z.png does not exist.
    const Case cases[] = {
        {"<Image id=\"i\" file=\"pics/z.png\" archive=\"zip\"/>", 0xFF0000FF},
        {"<Image id=\"i\" file=\"pics/disk.png\" archive=\"zip\"/>", 0xFF00FF00},
        {"<Image id=\"i\" file=\"pics/z.png\" archive=\"ZIP\"/>", std::nullopt},
    };
    for (const Case& c : cases) {
        Holder<Image> image = make<Image>(c.element);
        image->load();
        ASSERT_EQ(image->image() != nullptr, c.pixel.has_value()) << c.element;
        if (c.pixel) {
            EXPECT_EQ(image->image()->pixel(0, 0), *c.pixel) << c.element;
        }
    }
    // Loading with an archive word must leave the shared file system in the mode it had before.
    EXPECT_EQ(FileSystem::get()->getMode(), kModePlainFile);
}

TEST_F(ResourceKindsTest, UnloadDropsThePictureAndALaterLoadReadsItAgain) {
    write("a.png", pngOf(1, 1, {0xFF010203}));
    Holder<Image> image = make<Image>("<Image id=\"i\" file=\"a.png\"/>");
    image->load();
    image->unload();
    EXPECT_FALSE(image->isLoaded());
    EXPECT_EQ(image->getObject(), nullptr);
    EXPECT_EQ(image->loadedWeight(), 0);
    // The file gets a different pixel between the loads, so a picture kept from the first load
    // would show.
    write("a.png", pngOf(1, 1, {0xFF040506}));
    image->load();
    ASSERT_NE(image->image(), nullptr);
    EXPECT_EQ(image->image()->pixel(0, 0), 0xFF040506u);
}

TEST_F(ResourceKindsTest, DescribesEachKind) {
    Holder<Image> image = make<Image>("<Image id=\"i\" file=\"a.png\" color=\"255\"/>");
    const std::string text = image->describe();
    // Compares the whole text, which fixes field order, separators and the line break before
    // Object. The color "255" is read as a decimal number here, while a leading # marks
    // hexadecimal.
    EXPECT_EQ(text, image->Object::describe() +
                        "Has Error: false; Is Loaded: false; File Name: a.png;\n\t\t\t"
                        "Object: NULL; Color: 255; Only Mask: false; Mask File Name: ; ");

    Holder<Sound> sound = make<Sound>("<Sound id=\"s\" file=\"s.ogg\" volume=\"9\"/>");
    EXPECT_NE(sound->describe().find("File Name: s.ogg;\n\t\t\tObject: NULL; Volume: 9; "),
              std::string::npos);
    Holder<Font> font = make<Font>("<Font id=\"f\" size=\"7\" attached=\"x\"/>");
    // A Font's text runs on in one line from the mask name to Object, unlike the other kinds,
    // which break the line before it.
    EXPECT_NE(font->describe().find("Mask File Name: ; Object: NULL; Font Size: 7; "
                                    "Attached File: x; Format File: ; "),
              std::string::npos);
    Holder<Xmlfile> xml = make<Xmlfile>("<Xmlfile id=\"x\" file=\"x.xml\"/>");
    EXPECT_NE(xml->describe().find("File Name: x.xml;\n\t\t\tObject: NULL; "), std::string::npos);
}

TEST_F(ResourceKindsTest, AFontReadsItsPictureAndItsFontFileInItsOwnMode) {
    write("font.png", pngOf(4, 2, Pixels(8, 0xFFFFFFFF)));
    // The font file exists in scrambled form alone, so reading it proves that the archive word
    // applies to the format file as well as to the picture.
    write("font.xml.!", scrambled(fonttest::fontFileText("lineheight=\"9\" spacewidth=\"3\"",
                                                         {{"A", 0, 0, 2, 2, 3, 0}})));
    write("font.png.!", scrambled(pngOf(4, 2, Pixels(8, 0xFFFFFFFF))));
    Holder<Font> font = make<Font>(
        "<Font id=\"f\" file=\"font.png\" format=\"font.xml\" archive=\"encryptfile\"/>");
    font->load();
    EXPECT_FALSE(font->hasError());
    ASSERT_NE(font->glyphSet(), nullptr);
    EXPECT_EQ(font->getObject(), font->glyphSet());
    EXPECT_EQ(font->glyphSet()->getLineHeight(), 9);
    EXPECT_TRUE(font->glyphSet()->glyphFor(u'A').defined);
    // The glyph set draws from the font's own picture and does not hold a second copy.
    EXPECT_EQ(font->glyphSet()->getImage(), font->image());
    EXPECT_EQ(FileSystem::get()->getMode(), kModePlainFile) << "the file system keeps its mode";

    // Unloading has to drop the glyph set and the picture together, since the set refers to that
    // picture.
    font->unload();
    EXPECT_EQ(font->getObject(), nullptr);
    EXPECT_EQ(font->image(), nullptr);
}

TEST_F(ResourceKindsTest, AFontWithoutFormatLoadsNothing) {
    write("font.png", pngOf(1, 1, {0xFFFFFFFF}));
    Holder<Font> font = make<Font>("<Font id=\"f\" file=\"font.png\" size=\"12\"/>");
    font->load();
    EXPECT_TRUE(font->isLoaded());
    // Without a format file, load() succeeds but does nothing: even the picture, which does exist
    // on disk, is not read.
    EXPECT_FALSE(font->hasError());
    EXPECT_EQ(font->getObject(), nullptr);
    EXPECT_EQ(font->image(), nullptr);
}

TEST_F(ResourceKindsTest, AnXmlfileIsADocumentAndAMissingOneIsEmpty) {
    write("defs.xml", "<root><Integer id=\"seven\">7</Integer></root>");
    Holder<Xmlfile> xml = make<Xmlfile>("<Xmlfile id=\"x\" file=\"defs.xml\"/>");
    xml->load();
    ASSERT_NE(xml->document(), nullptr);
    EXPECT_EQ(xml->getObject(), xml->document());
    EXPECT_EQ(xml->document()->getLeaf("seven")->toInt(), 7);

    // A missing XML file gives an empty document and no error, unlike a missing picture or sound,
    // so callers get a document to query either way.
    Holder<Xmlfile> missing = make<Xmlfile>("<Xmlfile id=\"x\" file=\"none.xml\"/>");
    missing->load();
    EXPECT_FALSE(missing->hasError());
    ASSERT_NE(missing->document(), nullptr);
    EXPECT_EQ(missing->document()->childCount(), 0u);
}

// Adds a sound manager on top of the base fixture: created after the base SetUp and released
// before the base TearDown. The recording device is a member, so it exists before the manager is
// created and outlives its release.
class SoundResourceTest : public ResourceKindsTest {
protected:
    void SetUp() override {
        ResourceKindsTest::SetUp();
        SoundManager::create(0, 44100, 32);
    }
    void TearDown() override {
        SoundManager::releaseInstance();
        ResourceKindsTest::TearDown();
    }
    RecordingSoundDevice device;
};

TEST_F(SoundResourceTest, ASoundLoadsItsSampleInItsOwnModeWithItsVolume) {
    write("click.wav.!", scrambled("RIFF-click"));
    Holder<Sound> sound =
        make<Sound>("<Sound id=\"s\" file=\"click.wav\" archive=\"encryptfile\" volume=\"300\"/>");
    sound->load();
    EXPECT_FALSE(sound->hasError());
    ASSERT_NE(sound->sample(), nullptr);
    EXPECT_EQ(sound->getObject(), sound->sample());
    // The volume from the definition, wrapped from 300 to 44, is passed on to the sample when it
    // loads.
    EXPECT_EQ(sound->sample()->getVolume(), 44);
    ASSERT_TRUE(sound->sample()->hasSample());
    EXPECT_EQ(FileSystem::get()->getMode(), kModePlainFile);

    sound->unload();
    EXPECT_EQ(sound->getObject(), nullptr);
    // The device counts the samples it still holds, so this shows that the audio data itself is
    // released and not just the pointer to it.
    EXPECT_EQ(device.liveSamples(), 0u) << "unloading frees the sample";
}

TEST_F(SoundResourceTest, ASoundThatCannotLoadOrHasNoOutputIsLoadedWithAnError) {
    Holder<Sound> missing = make<Sound>("<Sound id=\"s\" file=\"none.wav\"/>");
    missing->load();
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_TRUE(missing->hasError());

    write("click.wav", "RIFF-click");
    SoundManager::releaseInstance();
    // Set between releasing the manager and creating it again, so that the new manager is the one
    // whose output fails to open.
    device.failOpen = true;
    SoundManager::create(0, 44100, 32);
    Holder<Sound> silent = make<Sound>("<Sound id=\"s\" file=\"click.wav\"/>");
    silent->load();
    EXPECT_TRUE(silent->hasError());
    // The error flag does not mean there is no sample: the object is there, and playing it returns
    // -1.
    ASSERT_NE(silent->sample(), nullptr);
    EXPECT_EQ(silent->sample()->play(255, 128, false), -1);
}

TEST_F(ResourceKindsTest, SectionsOfEveryKindLoadInTheBackgroundAndShareFiles) {
    write("a.png", pngOf(1, 1, {0xFF102030}));
    write("m.png", pngOf(1, 1, {0xFF200000}));
    write("defs.xml", "<root><Integer id=\"one\">1</Integer></root>");
    // Both sections name a.png and m.png, but a mask is given only in the first, and only the
    // second carries auto.
    write("resources.xml",
          "<root><Vector id=\"Sections\">"
          "<Section name=\"first\"><Image id=\"pic\" file=\"a.png\" mask=\"m.png\"/>"
          "<Xmlfile id=\"defs\" file=\"defs.xml\"/></Section>"
          "<Section name=\"second\" auto=\"true\"><Image id=\"same\" file=\"a.png\"/>"
          "<Image id=\"maskpic\" file=\"m.png\"/></Section>"
          "</Vector></root>");
    ResourceManager* manager = ResourceManager::get();
    manager->addDefinitionFile("resources.xml");
    manager->loadDefinitions();
    // Entries naming the same file share one resource, even across sections and under different
    // ids.
    ASSERT_EQ(manager->findResource("same", "second"), manager->findResource("pic", "first"));

    manager->enableLoading();
    ASSERT_TRUE(manager->requestSection("first"));
    bool done = false;
    // Loading goes on in the background after the request returns, so this polls with a pause of 1
    // ms between checks. After 10000 passes it gives up with done still false, and the test fails
    // instead of hanging.
    for (int pass = 0; pass < 10000 && !(done = manager->isLoadingDone()); ++pass) {
        platform::sleep(1);
    }
    ASSERT_TRUE(done);
    auto* picture = static_cast<MemoryBuffer32*>(manager->getResource("same", "second"));
    ASSERT_NE(picture, nullptr);
    // Read through the second section, whose entry has no mask, the pixel still has alpha 0x20
    // from the red of m.png, because the shared resource was defined first with that mask.
    EXPECT_EQ(picture->pixel(0, 0), 0x20102030u);
    // The cast is unchecked and rests on the kind in the definition: an Xmlfile hands out its
    // ConfigDocument, an Image its MemoryBuffer32.
    auto* defs = static_cast<ConfigDocument*>(manager->getResource("defs", "first"));
    ASSERT_NE(defs, nullptr);
    EXPECT_EQ(defs->getLeaf("one")->toInt(), 1);
}

} // namespace
