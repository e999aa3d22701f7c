/*
 * Turns a picture file into a 32-bit image. load runs loadPicture, which decodes the bytes, sets
 * the alpha flag, applies the mask or the solid colour and only then stores the result in image_.
 * A mask is itself an Image, borrowed from the resource manager or loaded on the spot.
 */
#include "framework/graphics/images/Image.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/objects/Buffer.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/images/ImageDecoder.h"
#include "framework/graphics/text/Font.h"

JIGSAW_DEFINE_CLASS_INFO(Image, Resource)

Image::Image(ConfigNode& definition)
    : Resource(definition)
    , colour_(static_cast<std::uint32_t>(definition.getLeaf("color")->toInt()))
    , maskFile_(normaliseResourcePath(definition.getLeaf("mask")->narrowValue())) {
    if (definition.findChild("usealphachannel")) {
        useAlphaChannel_ = definition.getLeaf("usealphachannel")->toBool();
    }
    // The mask becomes the file to decode, while maskFile_ stays set. loadPicture must therefore
    // test onlyMask_ first, or the picture would be masked with itself.
    if (file().empty() && !maskFile_.empty()) {
        setFile(maskFile_);
        onlyMask_ = true;
    }
}

Image::Image(const std::string& fileName)
    : Resource(fileName) {}

Image::~Image() = default;

void Image::load() {
    // The result is not needed here: loadFinished follows a failure too, and the error flag
    // records it.
    loadPicture();
    loadFinished();
}

bool Image::loadPicture() {
    Holder<MemoryBuffer32> picture(decodeFile());
    if (!picture) {
        setError();
        return false;
    }
    picture->setHasAlpha(useAlphaChannel_);
    if (onlyMask_) {
        makeMaskOnlyImage(*picture, colour_);
    } else if (!maskFile_.empty()) {
        applyMask(*picture);
    }
    picture->setChanged(true);
    image_ = picture.get();
    return true;
}

MemoryBuffer32* Image::decodeFile() {
    FileSystem* fileSystem = FileSystem::get();
    if (file().empty() || !fileSystem) {
        return nullptr;
    }
    Buffer bytes;
    // loadFile answers true when it failed.
    if (fileSystem->loadFile(file(), bytes, archiveMode())) {
        return nullptr;
    }
    // The PNG loader returns null for data without a PNG signature, and the same bytes then go to
    // the JPEG loader. Null from both makes loadPicture set the error.
    if (MemoryBuffer32* png = loadPngImage(bytes.data(), bytes.size())) {
        return png;
    }
    return loadJpegImage(bytes.data(), bytes.size());
}

void Image::applyMask(MemoryBuffer32& picture) {
    // Serves both ways of getting the mask. A mask that failed to load leaves the picture's alpha
    // as it was decoded.
    auto takeAlphaFrom = [&picture](Resource& mask) {
        MemoryBuffer32* maskPicture = pictureOf(mask);
        if (!mask.hasError() && maskPicture) {
            applyMaskImage(picture, *maskPicture);
        }
    };
    // Not loaded yet: it first only tells the manager which resource to look for.
    Holder<Image> own(new Image(maskFile_));
    ResourceManager* manager = ResourceManager::get();
    // The manager's picture of that file serves when no other load has it under way;
    // otherwise this load reads its own copy rather than wait, so two pictures that mask each
    // other never wait on each other.
    if (manager && manager->useEqualResource(*own, takeAlphaFrom)) {
        return;
    }
    own->load();
    takeAlphaFrom(*own);
    if (manager) {
        manager->addUnnamedResource(own.get());
    }
}

MemoryBuffer32* Image::pictureOf(Resource& resource) {
    // A font is a picture too, though its class information does not say so.
    if (isKindOf<Image>(&resource) || isKindOf<Font>(&resource)) {
        return static_cast<Image&>(resource).image();
    }
    return nullptr;
}

Object* Image::getObject() const {
    return image_.get();
}

void Image::unload() {
    Resource::unload();
    image_.reset();
}

std::string Image::describe() const {
    return Resource::describe() + "Object: " + (image_ ? "not 0" : "NULL") +
           "; Color: " + std::to_string(static_cast<int>(colour_)) +
           "; Only Mask: " + (onlyMask_ ? "true" : "false") + "; Mask File Name: " + maskFile_ +
           "; ";
}
