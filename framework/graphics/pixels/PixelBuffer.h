#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"

#include <cstddef>
#include <cstdint>

// How one pixel value is laid out: the bits of each channel and how an 8-bit channel value is
// narrowed (shifted right by its loss) and placed (shifted left by its shift) when packing.
struct PixelFormat {
    int bytesPerPixel = 0;
    std::uint32_t alphaMask = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    int alphaLoss = 8;
    int redLoss = 8;
    int greenLoss = 8;
    int blueLoss = 8;
    int alphaShift = 0;
    int redShift = 0;
    int greenShift = 0;
    int blueShift = 0;
};

// Works out every loss and shift from the channel masks. A zero mask keeps loss 8 and shift 0,
// so its channel packs to nothing.
PixelFormat pixelFormatFromMasks(int bytesPerPixel, std::uint32_t alphaMask, std::uint32_t redMask,
                                 std::uint32_t greenMask, std::uint32_t blueMask);

// The two formats the game draws in: RGB565 (alpha kept in a separate plane) and 0xAARRGGBB.
const PixelFormat& pixelFormat16();
const PixelFormat& pixelFormat32();

// Packs an 0xAARRGGBB value into `format`, dropping the low bits of each channel (no rounding).
std::uint32_t packPixel(std::uint32_t argb, const PixelFormat& format);

// Channels are numbered the same way everywhere: 0 alpha, 1 red, 2 green, 3 blue.
enum Channel : int { kChannelAlpha = 0, kChannelRed = 1, kChannelGreen = 2, kChannelBlue = 3 };

// Bit position of a channel's byte in an 0xAARRGGBB value; -1 for a number that is no channel.
constexpr int channelShift(int channel) {
    return channel >= 0 && channel <= 3 ? 24 - 8 * channel : -1;
}

// The largest side a buffer may have. Image headers are outside input: anything wider or
// taller is refused rather than trusted to size an allocation.
constexpr int kMaxBufferSide = 16384;

class MemoryBuffer16;
class Painter;
class PixelAccessor;

namespace platform {
class BackBuffer;
}

// An image in one of the two pixel formats. The width, height, pitch and format describe the
// block that `getPixels` points to; the buffer never resizes itself.
class PixelBuffer : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    ~PixelBuffer() override;

    virtual int getWidth() const;
    virtual void setWidth(int width);
    virtual int getHeight() const;
    virtual void setHeight(int height);
    virtual int getPitch() const;
    virtual void setPitch(int pitch);
    // Index of pixel (x, y) counted in pixels from the first one, rows `pitch` bytes apart.
    virtual int pixelIndex(int x, int y) const = 0;
    virtual PixelFormat getPixelFormat() const;
    virtual void setPixelFormat(const PixelFormat& format);
    // Pixels may be touched only between lock and unlock; memory buffers are always ready.
    virtual bool lock() = 0;
    virtual bool unlock() = 0;
    virtual void* getPixels() const;
    virtual void setPixels(void* pixels);
    // An accessor of one channel of a 32-bit buffer; null for 16-bit buffers.
    virtual PixelAccessor* createPixelAccessor(int channel) = 0;
    // A new painter that draws into this buffer in its own format.
    virtual Painter* createPainter() = 0;

    // A 16-bit copy of this 32-bit image, kept for drawing onto a 16-bit screen.
    MemoryBuffer16* shadow16() const { return shadow16_.get(); }
    void setShadow16(MemoryBuffer16* shadow);
    // How many times the 16-bit copy has been made or made again (prepareShadow16).
    int shadowConversions() const { return shadowConversions_; }

    // Set by everything that alters the pixels (the painters, the pixel accessor, the
    // filters), so the 16-bit copy is made again before it is next drawn.
    bool isChanged() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    // When set, each pixel's alpha byte is its opacity in blits; otherwise the image is opaque.
    bool hasAlpha() const { return hasAlpha_; }
    void setHasAlpha(bool hasAlpha) { hasAlpha_ = hasAlpha; }

protected:
    PixelBuffer() = default;

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_;
    int pitch_ = 0;
    Holder<MemoryBuffer16> shadow16_;
    bool changed_ = false;
    bool hasAlpha_ = true;
    void* pixels_ = nullptr;

private:
    friend MemoryBuffer16* prepareShadow16(PixelBuffer& image);
    int shadowConversions_ = 0;
};

// A 32-bit 0xAARRGGBB image in memory. It owns the block it was created with.
class MemoryBuffer32 : public PixelBuffer {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    MemoryBuffer32() { format_ = pixelFormat32(); }
    ~MemoryBuffer32() override;

    int pixelIndex(int x, int y) const override { return x + y * (pitch_ / 4); }
    bool lock() override { return true; }
    bool unlock() override { return true; }
    PixelAccessor* createPixelAccessor(int channel) override;
    Painter* createPainter() override;
    // Frees the block the buffer owns; the pixels pointer becomes null if it pointed there.
    virtual void freePixels();

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels_) +
                                                static_cast<std::ptrdiff_t>(y) * pitch_);
    }
    std::uint32_t& pixel(int x, int y) const { return row(y)[x]; }

private:
    friend MemoryBuffer32* createBuffer32(int width, int height);
    void* ownedBlock_ = nullptr;
};

// A 16-bit RGB565 image in memory with an alpha plane of one byte per pixel (rows `width`
// bytes long, whatever the pitch). It owns both blocks.
class MemoryBuffer16 : public PixelBuffer {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    MemoryBuffer16() { format_ = pixelFormat16(); }
    ~MemoryBuffer16() override;

    int pixelIndex(int x, int y) const override { return x + y * (pitch_ / 2); }
    bool lock() override { return true; }
    bool unlock() override { return true; }
    PixelAccessor* createPixelAccessor(int) override { return nullptr; }
    Painter* createPainter() override;
    // Frees the pixels and the alpha plane.
    virtual void freePixels();

    std::uint16_t* row(int y) const {
        return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(pixels_) +
                                                static_cast<std::ptrdiff_t>(y) * pitch_);
    }
    std::uint8_t* alphaPlane() const { return alphaPlane_; }
    std::uint8_t* alphaRow(int y) const {
        return alphaPlane_ + static_cast<std::ptrdiff_t>(y) * width_;
    }

private:
    friend MemoryBuffer16* createBuffer16(int width, int height);
    void* ownedBlock_ = nullptr;
    std::uint8_t* alphaPlane_ = nullptr;
};

// The screen as a buffer: the display's back buffer, in the game's memory, seen at 32 or 16
// bits. Its pixels belong to the display; the buffer frees none of them. When the display lets
// go of its back buffer it detaches the buffer, after which lock fails and painters that still
// hold the buffer draw nothing. A surface buffer shares the class information of its memory
// twin: the kind-of test cannot tell them apart.
template <typename MemoryBuffer>
class SurfaceBufferOf : public MemoryBuffer {
public:
    ~SurfaceBufferOf() override;

    // Points the pixels at the back buffer; false once detached.
    bool lock() override;
    bool unlock() override;
    void freePixels() override {}

    platform::BackBuffer* surface() const { return surface_; }
    void detach();

protected:
    explicit SurfaceBufferOf(platform::BackBuffer& surface);

private:
    platform::BackBuffer* surface_;
};

extern template class SurfaceBufferOf<MemoryBuffer32>;
extern template class SurfaceBufferOf<MemoryBuffer16>;

class SurfaceBuffer32 : public SurfaceBufferOf<MemoryBuffer32> {
public:
    ~SurfaceBuffer32() override;

private:
    friend SurfaceBuffer32* wrapSurface32(platform::BackBuffer& surface);
    explicit SurfaceBuffer32(platform::BackBuffer& surface);
};

// The screen at 16 bits (RGB565). It has no alpha plane: the screen's alpha is never read.
class SurfaceBuffer16 : public SurfaceBufferOf<MemoryBuffer16> {
public:
    ~SurfaceBuffer16() override;

private:
    friend SurfaceBuffer16* wrapSurface16(platform::BackBuffer& surface);
    explicit SurfaceBuffer16(platform::BackBuffer& surface);
};

// An 8-bit plane of width x height bytes, rows `width` long: coverage, alpha, hit or bevel mask.
class ByteMask : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    ~ByteMask() override;

    // Painters call these around mask reads; a mask in memory is always ready.
    virtual bool lock() { return true; }
    virtual bool unlock() { return true; }

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* bytes() const { return bytes_; }
    std::uint8_t* row(int y) const { return bytes_ + static_cast<std::ptrdiff_t>(y) * width_; }
    std::uint8_t& at(int x, int y) const { return row(y)[x]; }

private:
    friend ByteMask* createByteMask(int width, int height);
    ByteMask() = default;

    std::uint8_t* bytes_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Reads and writes one channel of a 32-bit buffer, within the accessor's rectangle (the whole
// buffer).
class PixelAccessor : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    PixelAccessor(MemoryBuffer32* buffer, int channel);

    // The channel of every pixel of the rectangle becomes the low byte of value.
    virtual void fill(int value);
    // No bounds test: callers pass a pixel inside the buffer. A channel number outside 0-3
    // writes nothing and reads 0.
    virtual void setChannel(int x, int y, int value);
    virtual int getChannel(int x, int y) const;
    // As fill over (x, y, w, h) cut to the rectangle.
    virtual void fillRect(int x, int y, int w, int h, int value);
    // Copies the source accessor's channel of (srcX, srcY, w, h) to (x, y) in this one's.
    // Pixels that fall outside either buffer are left out.
    virtual void copyRectFrom(const PixelAccessor& source, int x, int y, int srcX, int srcY, int w,
                              int h);
    virtual void copyFrom(const PixelAccessor& source, int x, int y);
    // As copyRectFrom, keeping the larger of the value already there and the source's.
    virtual void maxRectFrom(const PixelAccessor& source, int x, int y, int srcX, int srcY, int w,
                             int h);
    virtual void maxFrom(const PixelAccessor& source, int x, int y);

    MemoryBuffer32* buffer() const { return buffer_.get(); }
    int channel() const { return channel_; }

private:
    template <typename Combine>
    void combineRectFrom(const PixelAccessor& source, int x, int y, int srcX, int srcY, int w,
                         int h, Combine combine);

    Holder<MemoryBuffer32> buffer_;
    int x_ = 0;
    int y_ = 0;
    int w_ = 0;
    int h_ = 0;
    int channel_ = 0;
};

// New buffers with uninitialised pixels, or null when a side is negative or above
// kMaxBufferSide, or the memory cannot be had.
MemoryBuffer16* createBuffer16(int width, int height);
MemoryBuffer32* createBuffer32(int width, int height);

// A new buffer of the source's size holding a copy of its pixels; null when that fails.
MemoryBuffer32* copyBuffer32(const MemoryBuffer32& source);

// Packs every pixel into RGB565 and copies its alpha byte into the alpha plane.
MemoryBuffer16* convertTo16(const MemoryBuffer32& source);
// As convertTo16 into an existing buffer; only the area both buffers share is converted.
void convertTo16Into(const MemoryBuffer32& source, MemoryBuffer16& target);

// The 16-bit copy a 16-bit painter draws a 32-bit image from: made on the first call, made
// again when the image has been marked changed since, and otherwise kept as it is, so a
// picture drawn frame after frame is converted once. Each conversion clears the changed mark
// and is counted. Null for an image that is not 32-bit, or when the copy cannot be had (the
// image stays marked changed).
MemoryBuffer16* prepareShadow16(PixelBuffer& image);

// A mask of the source's size holding channel 1 red, 2 green, 3 blue, any other number alpha.
ByteMask* extractChannel(const MemoryBuffer32& source, int channel);

// A new mask with uninitialised bytes; null when a side is out of range or memory runs out.
ByteMask* createByteMask(int width, int height);

// The back buffer as a buffer of the fixed 32-bit or 16-bit format, its width, height and pitch
// taken from the back buffer; null (the reason logged) when the back buffer is empty or holds
// another depth. The back buffer must outlive the buffer, or detach it first.
SurfaceBuffer32* wrapSurface32(platform::BackBuffer& surface);
SurfaceBuffer16* wrapSurface16(platform::BackBuffer& surface);
