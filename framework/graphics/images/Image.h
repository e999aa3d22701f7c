#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/resources/Resource.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <cstdint>
#include <string>

// A picture resource: a PNG or JPEG file decoded into a 32-bit image, optionally taking its
// alpha from the red channel of a mask picture, or made entirely from a mask as a solid colour.
//
// Definition attributes: "file", "archive", "mask" (a mask picture; with no "file" the mask is
// the picture and only its red channel counts), "color" (the colour of a mask-only picture),
// "usealphachannel" (false when present and empty or "false": the picture draws opaque).
class Image : public Resource {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Image(ConfigNode& definition);
    // A plain picture of one file in the file system's own mode (mask pictures are made so).
    explicit Image(const std::string& fileName);
    ~Image() override;

    void load() override;
    // The decoded MemoryBuffer32, or null.
    Object* getObject() const override;
    void unload() override;
    std::string describe() const override;

    MemoryBuffer32* image() const { return image_.get(); }
    std::uint32_t colour() const { return colour_; }
    bool isOnlyMask() const { return onlyMask_; }
    bool usesAlphaChannel() const { return useAlphaChannel_; }
    const std::string& maskFile() const { return maskFile_; }

    // The picture of an Image or a Font resource, or null for any other kind or while none is
    // loaded.
    static MemoryBuffer32* pictureOf(Resource& resource);

protected:
    // Everything of load but the closing loadFinished, for kinds that build more on the
    // picture. False when it failed (the error flag is then set).
    bool loadPicture();

private:
    MemoryBuffer32* decodeFile();
    void applyMask(MemoryBuffer32& picture);

    Holder<MemoryBuffer32> image_;
    std::uint32_t colour_ = 0;
    bool onlyMask_ = false;
    bool useAlphaChannel_ = true;
    std::string maskFile_;
};
