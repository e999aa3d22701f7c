// Mask pictures through the image resource, whatever the mask file holds: a masked picture
// keeps every colour of its picture and takes its alpha from the mask's red channel where the
// two overlap; a mask-only picture is its colour throughout with the mask's red as alpha.

#include "framework/core/files/FileSystem.h"
#include "framework/graphics/images/Image.h"
#include "framework/graphics/images/ImageDecoder.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>

using namespace fuzzsupport;

namespace {

// A small shipped picture stands as the picture the mask is applied to.
const char* const kShippedPicture = "art/play/express_border_l_down.png";
const char* const kPicture = "picture.png";
const char* const kMask = "mask.img";
// The top byte is left clear, so an alpha shifted into it can be combined with the colour by a
// plain OR.
constexpr std::uint32_t kColour = 0x3366CC;
std::string dataFolder;

// An empty file name leaves the "file" leaf out altogether, which is how a mask-only picture is
// asked for. The colour goes in as decimal text, 3368652 for 0x3366CC, and is given for masked
// pictures too, whose own colours must nevertheless survive.
Holder<Image> resource(const std::string& file, const std::string& mask) {
    Holder<ConfigNode> definition(new ConfigNode("PICTURE", "Image"));
    if (!file.empty()) {
        definition->addChild(new ConfigLeaf("file", "", file));
    }
    definition->addChild(new ConfigLeaf("mask", "", mask));
    definition->addChild(new ConfigLeaf("color", "", std::to_string(kColour)));
    Holder<Image> image(new Image(*definition));
    image->load();
    return image;
}

// Loaded once at start-up and then only read: it is the reference that every input's masked
// picture is compared with.
Holder<Image> plainPicture;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    const std::string shipped = shippedDataFolder() + "/" + kShippedPicture;
    dataFolder = useScratchDataFolder();
    // Without overwrite_existing, copy_file would fail on a picture already lying in the folder.
    // The copy must be in place before plainPicture is loaded from it.
    std::filesystem::copy_file(shipped, dataFolder + "/" + kPicture,
                               std::filesystem::copy_options::overwrite_existing);
    FileSystem::create("", kModePlainFile);
    plainPicture = resource(kPicture, "");
    // Every input dereferences this image without a test, so a missing one has to stop the run
    // here.
    if (!plainPicture->image()) {
        fail(__FILE__, __LINE__, "plainPicture", std::string("cannot read ") + kShippedPicture);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeBytes(dataFolder + "/" + kMask, asText(data, size));
    // Stays null when both decoders refuse the bytes; the checks below then expect an unmasked
    // picture and no mask-only picture.
    Holder<MemoryBuffer32> mask(loadPngImage(data, size));
    if (!mask) {
        mask = loadJpegImage(data, size);
    }

    const MemoryBuffer32& picture = *plainPicture->image();
    Holder<Image> masked = resource(kPicture, kMask);
    FUZZ_CHECK(masked->image() != nullptr, "a bad mask lost the picture");
    const MemoryBuffer32& result = *masked->image();
    for (int y = 0; y < picture.getHeight(); ++y) {
        for (int x = 0; x < picture.getWidth(); ++x) {
            const std::uint32_t original = picture.pixel(x, y);
            const std::uint32_t pixel = result.pixel(x, y);
            FUZZ_CHECK((pixel & 0xFFFFFF) == (original & 0xFFFFFF), "the mask changed a colour");
            // The mask lies on the picture's top left corner and is not stretched. With a 10 by 10
            // mask, pixel (9, 3) takes its alpha from the mask, while (10, 3) keeps the picture's
            // own.
            const bool covered = mask && x < mask->getWidth() && y < mask->getHeight();
            // Red is bits 16 to 23: a mask pixel of 0xFF804020 gives an alpha of 0x80.
            const std::uint32_t alpha = covered ? (mask->pixel(x, y) >> 16) & 0xFF : original >> 24;
            FUZZ_CHECK(pixel >> 24 == alpha, "alpha not taken from the mask's red");
        }
    }

    Holder<Image> maskOnly = resource("", kMask);
    FUZZ_CHECK((maskOnly->image() != nullptr) == (mask.get() != nullptr),
               "a mask-only picture disagrees with the decoders");
    // An image here means the mask was decoded too, by the check above, so mask can be
    // dereferenced in the loop.
    if (const MemoryBuffer32* only = maskOnly->image()) {
        for (int y = 0; y < only->getHeight(); ++y) {
            for (int x = 0; x < only->getWidth(); ++x) {
                // A mask red of 0x80 must give 0x803366CC; the mask's own alpha, green and blue
                // play no part.
                FUZZ_CHECK(only->pixel(x, y) ==
                               ((((mask->pixel(x, y) >> 16) & 0xFF) << 24) | kColour),
                           "a mask-only pixel is not the colour with the mask's alpha");
            }
        }
    }
    return 0;
}
