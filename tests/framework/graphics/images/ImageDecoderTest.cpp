/*
 * Runs the PNG and JPEG loaders and the two mask operations on pictures built in memory. A test
 * describes its samples in a PngPicture or JpegPicture, encodePng or encodeJpeg turns them into
 * file bytes, and decodePng or decodeJpeg passes those bytes to the loader. Accepted pictures are
 * compared as 0xAARRGGBB pixels, and refused input must give a null pointer. Damaged files are
 * made by cutting or changing bytes of a good one, usually after checking that the good one
 * decodes. The mask tests change an image in place, so they keep or know its earlier pixels.
 */
#include "framework/graphics/images/ImageDecoder.h"

#include "tests/framework/graphics/PixelTestHelpers.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using pixeltest::pixelsMatch;

// --- Pictures made in the test with the libraries' own encoders ---

struct PngPicture {
    // Samples may be left out here and filled in later, but they must hold height rows of equal
    // length by the time encodePng splits them. In the initialiser list the names inside the
    // parentheses are the parameters, which hide the members, so std::move empties the argument
    // and not the member.
    PngPicture(int width, int height, int colorType, int bitDepth, Bytes samples = {},
               std::vector<png_color> palette = {}, bool interlaced = false)
        : width(width)
        , height(height)
        , colorType(colorType)
        , bitDepth(bitDepth)
        , samples(std::move(samples))
        , palette(std::move(palette))
        , interlaced(interlaced) {}

    int width;
    int height;
    int colorType;
    // Bits for one sample, or for one index in a palette picture. Below 8 several pixels share a
    // byte: the one-bit grey row of 8 pixels is the single byte 0xA5.
    int bitDepth;
    Bytes samples; // rows packed as libpng expects them for the kind
    // Left empty for kinds without a palette; encodePng then sets no palette at all.
    std::vector<png_color> palette;
    // Samples stay in plain top-to-bottom row order even when this is true, as libpng sorts them
    // into the Adam7 passes itself.
    bool interlaced;
};

// libpng calls this repeatedly as output becomes ready, so it must append and not replace. The io
// pointer is the Bytes object that encodePng registered.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng requires its error handler not to return, hence the jump back to the setjmp in encodePng.
// The failure is recorded first because a test that expects null from the decoder could otherwise
// pass on the empty bytes of a failed encode.
[[noreturn]] void failPngWrite(png_structp png, png_const_charp message) {
    ADD_FAILURE() << "PNG encoder: " << message;
    png_longjmp(png, 1);
}

// Returns the complete file, or empty bytes when libpng reports an error. The height must not be
// zero, since the row length is found by dividing by it.
Bytes encodePng(const PngPicture& picture) {
    Bytes out;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPngWrite, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass and encoding goes on. After png_longjmp control arrives
    // here again with 1, and the libpng structures are freed before leaving.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // The address of out becomes the io pointer, so out must stay in place until writing has
    // ended.
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    // Turns off libpng's own check of palette indices. PaletteIndexPastTheEndIsOpaqueBlack needs a
    // file with index 200 and a palette of one entry, which the encoder should not complain about.
    png_set_check_for_invalid_index(png, 0);
    std::vector<png_bytep> rows;
    // Bytes in one packed row, found without knowing the colour type: the 2 x 2 rgb picture has 12
    // sample bytes, so 12 / 2 = 6 a row.
    const std::size_t stride = picture.samples.size() / static_cast<std::size_t>(picture.height);
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(const_cast<png_bytep>(picture.samples.data()) + y * stride);
    }
    // libpng keeps the row pointers and does not copy the pixels, so rows and the samples must
    // both live until png_write_png is done.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct JpegPicture {
    // components has to agree with space: 3 for JCS_RGB, 1 for JCS_GRAYSCALE, 4 for JCS_CMYK. The
    // samples are added afterwards and need width x height x components bytes.
    JpegPicture(int width, int height, int components = 3, J_COLOR_SPACE space = JCS_RGB)
        : width(width)
        , height(height)
        , components(components)
        , space(space) {}

    int width;
    int height;
    int components;
    J_COLOR_SPACE space;
    Bytes samples;
    // Payload size of the two extra segments, a comment and an APP3, that encodeJpeg writes; 0
    // writes neither. A segment's 16-bit length counts its own two bytes, so 65533 is the most it
    // can hold.
    int commentLength = 0;
};

// Uses libjpeg's standard error manager, whose fatal error handler ends the process, so there is
// no failure value to test for.
Bytes encodeJpeg(const JpegPicture& picture) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and may replace it with a larger one; buffer and
    // size are final once jpeg_finish_compress has run.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = picture.components;
    info.in_color_space = picture.space;
    // Picks its defaults from in_color_space, so that is set before. Quality and sampling factors
    // come after, because this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Full-resolution colour, so colours do not bleed across the picture's halves.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    // Extra markers are accepted only between jpeg_start_compress and the first scanline.
    if (picture.commentLength > 0) {
        const Bytes comment(static_cast<std::size_t>(picture.commentLength), 'c');
        jpeg_write_marker(&info, JPEG_COM, comment.data(),
                          static_cast<unsigned>(picture.commentLength));
        jpeg_write_marker(&info, JPEG_APP0 + 3, comment.data(),
                          static_cast<unsigned>(picture.commentLength));
    }
    const std::size_t stride = static_cast<std::size_t>(picture.width * picture.components);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the next
    // row: with 32 RGB pixels, row 2 starts at byte 2 x 96 = 192.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.samples.data()) + info.next_scanline * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copied after finishing, when size is known, and before the free below. Destroying the
    // compressor does not release a memory destination's buffer, so that is done by hand.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// A 32 x 16 colour picture: a warm left half and a cool right half, each made of whole coding
// blocks so the colours come back close.
JpegPicture twoColourJpeg() {
    JpegPicture picture{32, 16};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The colour edge at x = 16 lies on a boundary of 8 x 8 blocks, so no block mixes the
            // two colours.
            const bool left = x < 16;
            picture.samples.push_back(left ? 200 : 30);
            picture.samples.push_back(left ? 90 : 120);
            picture.samples.push_back(left ? 40 : 220);
        }
    }
    return picture;
}

// The caller owns the returned image and must put it in a Holder unless it expects null.
MemoryBuffer32* decodePng(const Bytes& bytes) {
    return loadPngImage(bytes.data(), bytes.size());
}
MemoryBuffer32* decodeJpeg(const Bytes& bytes) {
    return loadJpegImage(bytes.data(), bytes.size());
}

// --- PNG ---

TEST(PngDecoding, ConvertsPaletteRgbAndRgbaPictures) {
    struct Case {
        const char* name;
        PngPicture picture;
        std::vector<std::uint32_t> pixels;
    };
    const std::vector<png_color> palette{{10, 20, 30}, {250, 128, 0}, {1, 2, 3}};
    // An rgba pixel keeps its colour whatever its alpha: 1, 2, 3 with alpha 0 must give
    // 0x00010203, neither cleared nor multiplied. Kinds without alpha get 0xFF, so palette entry
    // 250, 128, 0 becomes 0xFFFA8000.
    const std::vector<Case> cases{
        {"palette",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 2, 1, 0}, palette},
         {0xFF0A141Eu, 0xFFFA8000u, 0xFF010203u, 0xFF010203u, 0xFFFA8000u, 0xFF0A141Eu}},
        {"rgb",
         {2, 2, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 250, 251, 252}},
         {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFFFAFBFCu}},
        {"rgba",
         {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 0, 9, 8, 7, 128}},
         {0x00010203u, 0x80090807u}},
        {"interlaced rgb",
         {3,
          3,
          PNG_COLOR_TYPE_RGB,
          8,
          {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8},
          {},
          true},
         {0xFF000000u, 0xFF010101u, 0xFF020202u, 0xFF030303u, 0xFF040404u, 0xFF050505u, 0xFF060606u,
          0xFF070707u, 0xFF080808u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder<MemoryBuffer32> image(decodePng(encodePng(c.picture)));
        ASSERT_TRUE(image);
        // Expected for the palette and rgb pictures too, although their files carry no alpha.
        EXPECT_TRUE(image->hasAlpha());
        EXPECT_EQ(image->getWidth(), c.picture.width);
        EXPECT_EQ(image->getHeight(), c.picture.height);
        EXPECT_TRUE(pixelsMatch(*image, c.pixels));
    }
}

TEST(PngDecoding, RefusesKindsItDoesNotConvert) {
    struct Case {
        const char* name;
        PngPicture picture;
    };
    // Samples are packed as the kind demands: a 16-bit sample takes two bytes, and 0x10 in the
    // four-bit palette picture holds the indices 1 and 0.
    const std::vector<Case> cases{
        {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {10, 20}}},
        {"grey with alpha", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 255, 20, 255}}},
        {"one-bit grey", {8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA5}}},
        {"16-bit rgb", {1, 1, PNG_COLOR_TYPE_RGB, 16, {1, 2, 3, 4, 5, 6}}},
        {"16-bit rgba", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {1, 2, 3, 4, 5, 6, 7, 8}}},
        {"four-bit palette", {2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x10}, {{1, 1, 1}, {2, 2, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = encodePng(c.picture);
        // Shows that the null below comes from the decoder refusing a real file and not from an
        // encoder that produced nothing.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(decodePng(bytes), nullptr);
    }
}

TEST(PngDecoding, PaletteIndexPastTheEndIsOpaqueBlack) {
    const PngPicture picture{2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 200}, {{9, 9, 9}}};
    Holder<MemoryBuffer32> image(decodePng(encodePng(picture)));
    ASSERT_TRUE(image);
    EXPECT_TRUE(pixelsMatch(*image, {0xFF090909u, 0xFF000000u}));
}

TEST(PngDecoding, OtherDataIsRefusedBeforeDecoding) {
    const Bytes jpeg = encodeJpeg(twoColourJpeg());
    EXPECT_EQ(decodePng(jpeg), nullptr);
    const Bytes png = encodePng({1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}});
    // Three bytes of a good file are fewer than the eight of the PNG signature.
    EXPECT_EQ(loadPngImage(png.data(), 3), nullptr);
    EXPECT_EQ(loadPngImage(nullptr, 100), nullptr);
    const Bytes text{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'};
    EXPECT_EQ(decodePng(text), nullptr);
}

TEST(PngDecoding, TruncatedOrCorruptDataGivesNull) {
    PngPicture picture{16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8};
    for (int i = 0; i < 16 * 16 * 4; ++i) {
        // The product is cut to a byte; as 37 is odd, the samples run through all 256 values
        // before they repeat.
        picture.samples.push_back(static_cast<std::uint8_t>(i * 37));
    }
    const Bytes whole = encodePng(picture);
    // If the whole file did not decode, the nulls expected below would prove nothing.
    ASSERT_TRUE(Holder<MemoryBuffer32>(decodePng(whole)));
    // Cut inside the signature, the header, the image data and just before the end chunk.
    for (std::size_t length : {std::size_t{4}, std::size_t{8}, std::size_t{20}, std::size_t{40},
                               whole.size() / 2, whole.size() - 13, whole.size() - 1}) {
        SCOPED_TRACE(length);
        // A block of exactly the cut size, so the sanitizer sees any read past it.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(decodePng(cut), nullptr);
    }
    // A changed byte in any chunk fails its checksum.
    for (std::size_t at : {std::size_t{12}, std::size_t{20}, whole.size() / 2}) {
        SCOPED_TRACE(at);
        Bytes corrupt = whole;
        // XOR with a non-zero value is sure to change the byte. Offset 12 is the first letter of
        // the header chunk's type, and offset 20 is the top byte of the height.
        corrupt[at] ^= 0x5A;
        EXPECT_EQ(decodePng(corrupt), nullptr);
    }
}

TEST(PngDecoding, OversizedPicturesAreRefused) {
    // One pixel wider than the limit but a single row high, so the side length is what must get it
    // refused.
    PngPicture wide{kMaxBufferSide + 1, 1, PNG_COLOR_TYPE_PALETTE, 8};
    wide.samples.assign(static_cast<std::size_t>(wide.width), 0);
    wide.palette = {{1, 2, 3}};
    EXPECT_EQ(decodePng(encodePng(wide)), nullptr);

    // The same picture cut back to exactly kMaxBufferSide must load, which fixes the limit as
    // inclusive.
    PngPicture largest = wide;
    largest.width = kMaxBufferSide;
    largest.samples.resize(static_cast<std::size_t>(largest.width));
    Holder<MemoryBuffer32> image(decodePng(encodePng(largest)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), kMaxBufferSide);
}

// --- JPEG ---

TEST(JpegDecoding, ColourPictureComesBackClose) {
    const JpegPicture picture = twoColourJpeg();
    Holder<MemoryBuffer32> image(decodeJpeg(encodeJpeg(picture)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 32);
    EXPECT_EQ(image->getHeight(), 16);
    std::vector<std::uint32_t> expected;
    for (std::size_t i = 0; i < picture.samples.size(); i += 3) {
        expected.push_back(0xFF000000u | std::uint32_t(picture.samples[i]) << 16 |
                           std::uint32_t(picture.samples[i + 1]) << 8 | picture.samples[i + 2]);
    }
    // Alpha is exactly 255 (within 3 of it here), colours within the encoder's loss.
    EXPECT_TRUE(pixelsMatch(*image, expected, 3));
    // The tolerance above would let an alpha of 0xFC pass, so alpha is checked again without one.
    for (std::uint32_t pixel : pixeltest::pixelsOf(*image)) {
        ASSERT_EQ(pixel >> 24, 0xFFu);
    }
}

TEST(JpegDecoding, GreyPictureDecodesAsGreyColour) {
    JpegPicture picture{8, 8, 1, JCS_GRAYSCALE};
    picture.samples.assign(64, 77);
    Holder<MemoryBuffer32> image(decodeJpeg(encodeJpeg(picture)));
    ASSERT_TRUE(image);
    EXPECT_TRUE(pixelsMatch(*image, std::vector<std::uint32_t>(64, 0xFF4D4D4Du), 2));
    for (std::uint32_t pixel : pixeltest::pixelsOf(*image)) {
        // The grey level may be off by the coding loss (77 is 0x4D), but red, green and blue must
        // still be equal to one another.
        const std::uint32_t red = (pixel >> 16) & 0xFF;
        ASSERT_EQ((pixel >> 8) & 0xFF, red);
        ASSERT_EQ(pixel & 0xFF, red);
    }
}

TEST(JpegDecoding, SegmentsLongerThanOneChunkAreSkipped) {
    JpegPicture picture = twoColourJpeg();
    picture.commentLength = 10000;
    const Bytes bytes = encodeJpeg(picture);
    // Two segments of 10000 bytes plus the picture; this confirms that they really are in the
    // file.
    ASSERT_GT(bytes.size(), 20000u);
    Holder<MemoryBuffer32> image(decodeJpeg(bytes));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0) >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((image->pixel(31, 15) >> 16) & 0xFF), 30, 3);
}

TEST(JpegDecoding, FourComponentPicturesAreRefused) {
    JpegPicture picture{8, 8, 4, JCS_CMYK};
    picture.samples.assign(8 * 8 * 4, 100);
    const Bytes bytes = encodeJpeg(picture);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(decodeJpeg(bytes), nullptr);
}

TEST(JpegDecoding, OtherDataGivesNull) {
    const Bytes png = encodePng({1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}});
    EXPECT_EQ(decodeJpeg(png), nullptr);
    EXPECT_EQ(loadJpegImage(nullptr, 10), nullptr);
    EXPECT_EQ(decodeJpeg(Bytes{}), nullptr);
    // Begins with 0xFF like a JPEG, but the 0xD8 that completes the start marker never follows.
    EXPECT_EQ(decodeJpeg(Bytes(5000, 0xFF)), nullptr);
}

TEST(JpegDecoding, TruncatedDataGivesNull) {
    const Bytes whole = encodeJpeg(twoColourJpeg());
    ASSERT_TRUE(Holder<MemoryBuffer32>(decodeJpeg(whole)));
    for (std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{20}, std::size_t{200},
                               whole.size() / 2, whole.size() - 40}) {
        SCOPED_TRACE(length);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(decodeJpeg(cut), nullptr);
    }
}

// A file whose coded data stops at a marker before the last row has only made-up rows after
// it; a few bytes could so claim thousands of them.
TEST(JpegDecoding, DataEndingAtAMarkerBeforeTheLastRowGivesNull) {
    // Tall, with samples that change along both axes, so the coded data is spread over many rows
    // and both cuts below lose some of them.
    JpegPicture tall{32, 512};
    for (int y = 0; y < tall.height; ++y) {
        for (int x = 0; x < tall.width; ++x) {
            tall.samples.push_back(static_cast<std::uint8_t>(x * 8));
            tall.samples.push_back(static_cast<std::uint8_t>(y));
            tall.samples.push_back(static_cast<std::uint8_t>((x ^ y) * 4));
        }
    }
    const Bytes whole = encodeJpeg(tall);
    for (std::size_t length : {whole.size() / 2, whole.size() - 100}) {
        SCOPED_TRACE(length);
        Bytes ended(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        // Unlike a plain cut, the data now closes with a proper end marker, so the decoder cannot
        // tell from running out of bytes that rows are lacking.
        ended.push_back(0xFF);
        ended.push_back(JPEG_EOI);
        EXPECT_EQ(decodeJpeg(ended), nullptr);
    }
}

TEST(JpegDecoding, CorruptDataNeverReadsOutsideTheImage) {
    // Damage to the start marker is fatal; damage in the coded data after the scan header may
    // be decoded through, but always into a picture of the header's size.
    const Bytes whole = encodeJpeg(twoColourJpeg());
    Bytes badStart = whole;
    badStart[1] = 0x00;
    EXPECT_EQ(decodeJpeg(badStart), nullptr);

    // Looks for the scan header marker 0xFF 0xDA, starting behind the two bytes of the start
    // marker.
    std::size_t scan = 2;
    while (scan + 1 < whole.size() && !(whole[scan] == 0xFF && whole[scan + 1] == 0xDA)) {
        ++scan;
    }
    ASSERT_LT(scan + 4, whole.size());
    // The segment length is big-endian and counts its own two bytes but not the marker. With a
    // length of 12, the coded data starts at scan + 14.
    const std::size_t coded = scan + 2 + (std::size_t{whole[scan + 2]} << 8 | whole[scan + 3]);
    // Damages one byte in a fresh copy per round. Stopping at size - 3 spares the end marker in
    // the last two bytes.
    for (std::size_t at = coded; at + 2 < whole.size(); at += 3) {
        Bytes corrupt = whole;
        corrupt[at] ^= 0xA5;
        Holder<MemoryBuffer32> image(decodeJpeg(corrupt));
        // Null is accepted as well; what may not happen is an image of another size.
        if (image) {
            ASSERT_EQ(image->getWidth(), 32) << "byte " << at;
            ASSERT_EQ(image->getHeight(), 16) << "byte " << at;
        }
    }
}

// --- Masks ---

TEST(MaskImage, AlphaComesFromTheMasksRedChannel) {
    // The mask's red is 0 on its left half and 200 on its right; its other channels do not count.
    Holder<MemoryBuffer32> image =
        pixeltest::makeImage(4, 2,
                             {0xFF102030u, 0xFF102030u, 0xFF405060u, 0xFF405060u, 0x00708090u,
                              0x00708090u, 0x00A0B0C0u, 0x00A0B0C0u});
    // Red 200 is 0xC8. The image's lower row starts with alpha 0 and still has to reach 0xC8, so
    // the mask replaces the old alpha and does not scale it.
    Holder<MemoryBuffer32> mask =
        pixeltest::makeImage(4, 2,
                             {0x7F00FFFFu, 0xFF0000FFu, 0x00C80000u, 0xFFC8FFFFu, 0xFF00FFFFu,
                              0x000012FFu, 0xFFC80000u, 0x12C80000u});
    applyMaskImage(*image, *mask);
    EXPECT_TRUE(pixelsMatch(*image, {0x00102030u, 0x00102030u, 0xC8405060u, 0xC8405060u,
                                     0x00708090u, 0x00708090u, 0xC8A0B0C0u, 0xC8A0B0C0u}));
}

TEST(MaskImage, MasksOfAnotherSizeCoverOnlyTheOverlap) {
    Holder<MemoryBuffer32> image = pixeltest::filledImage(3, 2, 0xFF112233u);
    applyMaskImage(*image, *pixeltest::filledImage(2, 1, 0x00400000u));
    EXPECT_TRUE(pixelsMatch(
        *image, {0x40112233u, 0x40112233u, 0xFF112233u, 0xFF112233u, 0xFF112233u, 0xFF112233u}));
    // Larger than the image, so the surplus is ignored. Alpha goes from 0x40 or 0xFF to 0x08
    // everywhere, again replaced.
    applyMaskImage(*image, *pixeltest::filledImage(9, 9, 0x00080000u));
    EXPECT_TRUE(pixelsMatch(*image, std::vector<std::uint32_t>(6, 0x08112233u)));
}

TEST(MaskImage, MaskOnlyPictureBecomesSolidColourWithAlphaFromRed) {
    // The old alpha must not matter: 0x12805555 has red 0x80 and becomes 0x80336699, and
    // 0x00FFFFFF becomes fully opaque.
    Holder<MemoryBuffer32> image =
        pixeltest::makeImage(3, 1, {0xFF000000u, 0x12805555u, 0x00FFFFFFu});
    makeMaskOnlyImage(*image, 0x336699u);
    EXPECT_TRUE(pixelsMatch(*image, {0x00336699u, 0x80336699u, 0xFF336699u}));
}

TEST(MaskImage, DecodedMaskMakesTheLeftHalfTransparent) {
    Holder<MemoryBuffer32> picture(decodeJpeg(encodeJpeg(twoColourJpeg())));
    Bytes maskSamples;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The mask goes through PNG, which is lossless, so red 0 and 255 arrive exactly. Green
            // and blue are a constant 90 that would show if the wrong channel were used.
            maskSamples.push_back(x < 16 ? 0 : 255);
            maskSamples.push_back(90);
            maskSamples.push_back(90);
        }
    }
    Holder<MemoryBuffer32> mask(decodePng(encodePng({32, 16, PNG_COLOR_TYPE_RGB, 8, maskSamples})));
    ASSERT_TRUE(picture);
    ASSERT_TRUE(mask);
    // Taken before masking, because applyMaskImage works in place and JPEG loss makes the decoded
    // colours differ from the samples.
    const std::vector<std::uint32_t> colours = pixeltest::pixelsOf(*picture);
    applyMaskImage(*picture, *mask);
    const std::vector<std::uint32_t> masked = pixeltest::pixelsOf(*picture);
    for (std::size_t i = 0; i < masked.size(); ++i) {
        // i % 32 is the column, so columns 0 to 15 must be transparent and the rest opaque.
        const std::uint32_t alpha = i % 32 < 16 ? 0x00u : 0xFFu;
        ASSERT_EQ(masked[i], (alpha << 24) | (colours[i] & 0xFFFFFFu)) << "pixel " << i;
    }
}

} // namespace
