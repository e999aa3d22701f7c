// PNG and JPEG decoding through the image resource: the resource loads exactly the picture the
// decoders make of the file's bytes (or fails where they refuse it), within the largest side.

#include "framework/core/files/FileSystem.h"
#include "framework/graphics/images/Image.h"
#include "framework/graphics/images/ImageDecoder.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/Paths.h"

#include <cstring>

using namespace fuzzsupport;

namespace {

// Each input is decoded twice. Its bytes are written to one scratch file, which an Image built
// from a one-leaf definition loads by name, and the same bytes then go from memory straight to the
// decoders, PNG first and JPEG if that gives nothing. The two results are compared from coarse to
// fine: presence and error state, then size, then pixels row by row. Initialisation must come
// first, because it sets the folder that every input's file is written into.
const char* const kPictureFile = "picture.img";
std::string dataFolder;

Holder<Image> imageResource(const std::string& file) {
    Holder<ConfigNode> definition(new ConfigNode("PICTURE", "Image"));
    definition->addChild(new ConfigLeaf("file", "", file));
    return Holder<Image>(new Image(*definition));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    dataFolder = useScratchDataFolder();
    FileSystem::create("", kModePlainFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeBytes(dataFolder + "/" + kPictureFile, asText(data, size));
    Holder<Image> resource = imageResource(kPictureFile);
    resource->load();

    Holder<MemoryBuffer32> direct(loadPngImage(data, size));
    if (!direct) {
        direct = loadJpegImage(data, size);
    }
    MemoryBuffer32* loaded = resource->image();
    FUZZ_CHECK((loaded != nullptr) == (direct.get() != nullptr),
               "the resource and the decoders disagree on whether the file is a picture");
    FUZZ_CHECK(resource->hasError() == (loaded == nullptr), "a failed load without its error");
    // The presence check ties the two pointers together, so from here on direct is non-null as
    // well and needs no test of its own.
    if (!loaded) {
        return 0;
    }
    FUZZ_CHECK(loaded->getWidth() > 0 && loaded->getWidth() <= kMaxBufferSide &&
                   loaded->getHeight() > 0 && loaded->getHeight() <= kMaxBufferSide,
               "a picture of impossible size");
    // Equal sizes must be settled before the rows are compared, since the loop takes its row count
    // and row length from the loaded picture alone.
    FUZZ_CHECK(loaded->getWidth() == direct->getWidth() &&
                   loaded->getHeight() == direct->getHeight(),
               "the resource's picture has another size");
    // A pixel takes 4 bytes, so a picture 100 wide compares 400 bytes a row.
    for (int y = 0; y < loaded->getHeight(); ++y) {
        FUZZ_CHECK(std::memcmp(loaded->row(y), direct->row(y), 4 * loaded->getWidth()) == 0,
                   "the resource's picture differs in row " + std::to_string(y));
    }
    return 0;
}
