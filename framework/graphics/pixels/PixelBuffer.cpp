/*
 * Creates, describes and converts blocks of pixels: 32-bit and 16-bit images, masks of one byte
 * per pixel, and views of the window's back buffer. The create functions check the sides and take
 * memory with malloc before they build an object, and that object gives the block back with free.
 * Surface buffers borrow the back buffer's memory instead, and lock() fetches its current address.
 * A 32-bit image can carry a 16-bit shadow, which prepareShadow16 converts again only while the
 * image is marked changed, so the accessor's writes set that mark.
 */
#include "framework/graphics/pixels/PixelBuffer.h"

#include "framework/graphics/painters/Painter16.h"
#include "framework/graphics/painters/Painter32.h"
#include "platform/display/Window.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

JIGSAW_DEFINE_CLASS_INFO(PixelBuffer, Object)
JIGSAW_DEFINE_CLASS_INFO(MemoryBuffer32, PixelBuffer)
JIGSAW_DEFINE_CLASS_INFO(MemoryBuffer16, PixelBuffer)
JIGSAW_DEFINE_CLASS_INFO(ByteMask, Object)
JIGSAW_DEFINE_CLASS_INFO(PixelAccessor, Object)

namespace {

// Turns a channel mask into the two shifts packChannel needs. For 0x07E0 the lowest set bit is bit
// 5, so shift is 5; six bits remain above it, so loss is 8 - 6 = 2. The bits of a mask are
// expected to be contiguous.
void channelLayout(std::uint32_t mask, int& loss, int& shift) {
    loss = 8;
    shift = 0;
    // An absent channel leaves here with loss 8, which makes packChannel shift its byte away
    // entirely. The loop below would find no set bit to stop at.
    if (mask == 0) {
        return;
    }
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    int bits = 0;
    for (std::uint32_t rest = mask >> shift; rest != 0; rest >>= 1) {
        ++bits;
    }
    loss = 8 - bits;
}

// Drops the low bits of the byte without rounding, then moves the rest into place. With loss 3,
// shift 11 and mask 0xF800, byte 0x87 becomes 0x10 and then 0x8000.
std::uint32_t packChannel(std::uint32_t byte, int loss, int shift, std::uint32_t mask) {
    // A channel wider than 8 bits would have a negative loss; widen instead of shifting by it.
    const std::uint32_t narrowed = loss >= 0 ? byte >> loss : byte << -loss;
    return (narrowed << shift) & mask;
}

// Zero sides pass, so empty buffers can be made. Negative sides must stop here, because
// allocateBlock casts them to std::size_t, where -1 becomes an enormous count.
bool validSides(int width, int height) {
    return width >= 0 && height >= 0 && width <= kMaxBufferSide && height <= kMaxBufferSide;
}

// A block of count x size bytes; at least one byte, so an empty buffer still has a block.
void* allocateBlock(int width, int height, std::size_t size) {
    // Each side is widened before multiplying, so the product is not formed in int.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * size;
    // malloc(0) may return null, which the callers would take for lack of memory. The block's
    // contents are not initialised.
    return std::malloc(std::max<std::size_t>(bytes, 1));
}

// Replaces one byte of the pixel and keeps the other three. The value wraps instead of being
// clamped: 256 is stored as 0 and -1 as 255.
std::uint32_t withChannel(std::uint32_t pixel, int shift, int value) {
    const std::uint32_t mask = 0xFFu << shift;
    return (pixel & ~mask) | ((static_cast<std::uint32_t>(value) & 0xFFu) << shift);
}

// The part of the span [start, start + length) that lies inside [low, high).
bool cutSpan(int& start, int& length, int low, int high, int& skipped) {
    // For start -2, length 5 and the range 0 to 10, skipped is 2, end is 3, start becomes 0 and
    // length 3. The end has to be taken before start moves, or the cut part would be added back on
    // the right.
    skipped = std::max(0, low - start);
    const int end = std::min(start + length, high);
    start += skipped;
    length = end - start;
    return length > 0;
}

} // namespace

PixelFormat pixelFormatFromMasks(int bytesPerPixel, std::uint32_t alphaMask, std::uint32_t redMask,
                                 std::uint32_t greenMask, std::uint32_t blueMask) {
    PixelFormat format;
    format.bytesPerPixel = bytesPerPixel;
    format.alphaMask = alphaMask;
    format.redMask = redMask;
    format.greenMask = greenMask;
    format.blueMask = blueMask;
    channelLayout(alphaMask, format.alphaLoss, format.alphaShift);
    channelLayout(redMask, format.redLoss, format.redShift);
    channelLayout(greenMask, format.greenLoss, format.greenShift);
    channelLayout(blueMask, format.blueLoss, format.blueShift);
    return format;
}

// Built on the first call and shared afterwards. The masks give red loss 3 and shift 11, green
// loss 2 and shift 5, blue loss 3 and shift 0; alpha has no bits.
const PixelFormat& pixelFormat16() {
    static const PixelFormat format = pixelFormatFromMasks(2, 0, 0xF800, 0x07E0, 0x001F);
    return format;
}

// Every loss here is 0 and the shifts are 24, 16, 8 and 0, so packPixel returns an ARGB value
// unchanged with this format.
const PixelFormat& pixelFormat32() {
    static const PixelFormat format =
        pixelFormatFromMasks(4, 0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu);
    return format;
}

// The four packed channels occupy separate bits, so OR joins them. In the 16-bit format 0xFF8040C0
// gives 0x8000 for red, 0x0200 for green and 0x0018 for blue, together 0x8218; the alpha byte
// vanishes.
std::uint32_t packPixel(std::uint32_t argb, const PixelFormat& format) {
    return packChannel(argb >> 24, format.alphaLoss, format.alphaShift, format.alphaMask) |
           packChannel((argb >> 16) & 0xFFu, format.redLoss, format.redShift, format.redMask) |
           packChannel((argb >> 8) & 0xFFu, format.greenLoss, format.greenShift, format.greenMask) |
           packChannel(argb & 0xFFu, format.blueLoss, format.blueShift, format.blueMask);
}

// --- PixelBuffer ---

PixelBuffer::~PixelBuffer() = default;

int PixelBuffer::getWidth() const {
    return width_;
}
void PixelBuffer::setWidth(int width) {
    width_ = width;
}
int PixelBuffer::getHeight() const {
    return height_;
}
void PixelBuffer::setHeight(int height) {
    height_ = height;
}
int PixelBuffer::getPitch() const {
    return pitch_;
}
void PixelBuffer::setPitch(int pitch) {
    pitch_ = pitch;
}
PixelFormat PixelBuffer::getPixelFormat() const {
    return format_;
}
void PixelBuffer::setPixelFormat(const PixelFormat& format) {
    format_ = format;
}
void* PixelBuffer::getPixels() const {
    return pixels_;
}
void PixelBuffer::setPixels(void* pixels) {
    pixels_ = pixels;
}

void PixelBuffer::setShadow16(MemoryBuffer16* shadow) {
    shadow16_.reset(shadow);
}

// --- MemoryBuffer32 ---

MemoryBuffer32::~MemoryBuffer32() {
    MemoryBuffer32::freePixels();
}

// Each call makes a new painter, which the caller has to release.
Painter* MemoryBuffer32::createPainter() {
    return new Painter32(this);
}

PixelAccessor* MemoryBuffer32::createPixelAccessor(int channel) {
    return new PixelAccessor(this, channel);
}

// Only the block this buffer allocated is freed. If setPixels has pointed pixels_ elsewhere, that
// pointer is left as it is. Clearing ownedBlock_ lets the destructor run after an earlier call,
// since free does nothing with null.
void MemoryBuffer32::freePixels() {
    if (pixels_ == ownedBlock_) {
        pixels_ = nullptr;
    }
    std::free(ownedBlock_);
    ownedBlock_ = nullptr;
}

// --- MemoryBuffer16 ---

MemoryBuffer16::~MemoryBuffer16() {
    MemoryBuffer16::freePixels();
}

Painter* MemoryBuffer16::createPainter() {
    return new Painter16(this);
}

void MemoryBuffer16::freePixels() {
    if (pixels_ == ownedBlock_) {
        pixels_ = nullptr;
    }
    std::free(ownedBlock_);
    ownedBlock_ = nullptr;
    // The alpha plane is a block of its own, so it goes even when pixels_ points at foreign
    // memory.
    std::free(alphaPlane_);
    alphaPlane_ = nullptr;
}

// --- Surface buffers ---

namespace {

// The pointer is null once the buffer has been detached.
bool surfaceReady(const platform::BackBuffer* surface) {
    return surface != nullptr && surface->sizeInBytes() > 0;
}

// Width, height, pitch and pixels from the back buffer; the format stays the buffer's own.
void describeSurface(PixelBuffer& buffer, platform::BackBuffer& surface) {
    buffer.setWidth(surface.width());
    buffer.setHeight(surface.height());
    buffer.setPitch(surface.pitch());
    buffer.setPixels(surface.pixels());
}

// The depth must match because the wrapper reads rows as pixels of its own fixed size. A refusal
// is logged and reaches the caller of wrapSurface32 or wrapSurface16 as null.
bool canWrap(const platform::BackBuffer& surface, int bytesPerPixel) {
    if (surface.sizeInBytes() == 0 || surface.bytesPerPixel() != bytesPerPixel) {
        platform::logLine("screen buffer refused: the back buffer is empty or of another depth");
        return false;
    }
    return true;
}

} // namespace

template <typename MemoryBuffer>
SurfaceBufferOf<MemoryBuffer>::SurfaceBufferOf(platform::BackBuffer& surface)
    : surface_(&surface) {
    // The surface is borrowed, not owned, so detach() has to be called before it goes away if this
    // buffer lives longer.
    describeSurface(*this, surface);
}

template <typename MemoryBuffer>
SurfaceBufferOf<MemoryBuffer>::~SurfaceBufferOf() = default;

template <typename MemoryBuffer>
bool SurfaceBufferOf<MemoryBuffer>::lock() {
    if (!surfaceReady(surface_)) {
        return false;
    }
    // The address is fetched anew at each lock, in case the back buffer's pixels have moved since
    // the last one.
    this->pixels_ = surface_->pixels();
    return true;
}

// Nothing was acquired by lock(), so nothing is released; the result only tells whether a surface
// is still attached.
template <typename MemoryBuffer>
bool SurfaceBufferOf<MemoryBuffer>::unlock() {
    return surface_ != nullptr;
}

// Clearing both pointers makes later locks fail and leaves getPixels() null, so the borrowed
// memory is no longer reachable through this buffer.
template <typename MemoryBuffer>
void SurfaceBufferOf<MemoryBuffer>::detach() {
    surface_ = nullptr;
    this->pixels_ = nullptr;
}

// The template's member bodies are in this source file, so both versions are instantiated here for
// other files to link against.
template class SurfaceBufferOf<MemoryBuffer32>;
template class SurfaceBufferOf<MemoryBuffer16>;

SurfaceBuffer32::SurfaceBuffer32(platform::BackBuffer& surface)
    : SurfaceBufferOf(surface) {}

SurfaceBuffer32::~SurfaceBuffer32() = default;

SurfaceBuffer16::SurfaceBuffer16(platform::BackBuffer& surface)
    : SurfaceBufferOf(surface) {}

SurfaceBuffer16::~SurfaceBuffer16() = default;

SurfaceBuffer32* wrapSurface32(platform::BackBuffer& surface) {
    return canWrap(surface, 4) ? new SurfaceBuffer32(surface) : nullptr;
}

SurfaceBuffer16* wrapSurface16(platform::BackBuffer& surface) {
    return canWrap(surface, 2) ? new SurfaceBuffer16(surface) : nullptr;
}

// --- ByteMask ---

ByteMask::~ByteMask() {
    // The bytes come from malloc by way of createByteMask, so they are released with free, not
    // delete.
    std::free(bytes_);
}

// --- PixelAccessor ---

PixelAccessor::PixelAccessor(MemoryBuffer32* buffer, int channel)
    : buffer_(buffer)
    , w_(buffer->getWidth())
    , h_(buffer->getHeight())
    , channel_(channel) {}

void PixelAccessor::fill(int value) {
    fillRect(x_, y_, w_, h_, value);
}

// Coordinates are the buffer's own and are not cut here; callers keep them in range, as
// combineRectFrom does. A channel without a shift changes nothing and does not mark the buffer.
void PixelAccessor::setChannel(int x, int y, int value) {
    const int shift = channelShift(channel_);
    if (shift >= 0) {
        std::uint32_t& pixel = buffer_->pixel(x, y);
        pixel = withChannel(pixel, shift, value);
        buffer_->setChanged(true);
    }
}

int PixelAccessor::getChannel(int x, int y) const {
    const int shift = channelShift(channel_);
    if (shift < 0) {
        return 0;
    }
    return static_cast<int>((buffer_->pixel(x, y) >> shift) & 0xFFu);
}

void PixelAccessor::fillRect(int x, int y, int w, int h, int value) {
    const int shift = channelShift(channel_);
    int skipped = 0;
    // The cuts adjust the by-value x, y, w and h in place. With an accessor spanning columns 0 to
    // 10, x 8 and w 5 leave w at 2. The skipped amount is not needed, since one value fills the
    // whole area.
    if (shift < 0 || !cutSpan(x, w, x_, x_ + w_, skipped) || !cutSpan(y, h, y_, y_ + h_, skipped)) {
        return;
    }
    for (int row = y; row < y + h; ++row) {
        std::uint32_t* pixels = buffer_->row(row);
        for (int column = x; column < x + w; ++column) {
            pixels[column] = withChannel(pixels[column], shift, value);
        }
    }
    buffer_->setChanged(true);
}

template <typename Combine>
void PixelAccessor::combineRectFrom(const PixelAccessor& source, int x, int y, int srcX, int srcY,
                                    int w, int h, Combine combine) {
    // Cut the source rectangle to the source buffer and the destination to this one, moving
    // the other side along by whatever was cut.
    int skipped = 0;
    // With srcX -2, w 5 and x 3, this cut makes srcX 0 and w 3, and x then moves to 5, so each
    // source column still lands where it would have without the cut.
    if (!cutSpan(srcX, w, 0, source.buffer_->getWidth(), skipped)) {
        return;
    }
    x += skipped;
    // This must follow the move of x, since it tests the final position. What it removes on the
    // left is passed back to srcX.
    if (!cutSpan(x, w, x_, x_ + w_, skipped)) {
        return;
    }
    srcX += skipped;
    if (!cutSpan(srcY, h, 0, source.buffer_->getHeight(), skipped)) {
        return;
    }
    y += skipped;
    if (!cutSpan(y, h, y_, y_ + h_, skipped)) {
        return;
    }
    srcY += skipped;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const int own = getChannel(x + column, y + row);
            const int theirs = source.getChannel(srcX + column, srcY + row);
            setChannel(x + column, y + row, combine(own, theirs));
        }
    }
}

void PixelAccessor::copyRectFrom(const PixelAccessor& source, int x, int y, int srcX, int srcY,
                                 int w, int h) {
    // The destination's own value is ignored, which turns the combination into a plain copy.
    combineRectFrom(source, x, y, srcX, srcY, w, h, [](int, int theirs) { return theirs; });
}

void PixelAccessor::copyFrom(const PixelAccessor& source, int x, int y) {
    copyRectFrom(source, x, y, 0, 0, source.buffer_->getWidth(), source.buffer_->getHeight());
}

void PixelAccessor::maxRectFrom(const PixelAccessor& source, int x, int y, int srcX, int srcY,
                                int w, int h) {
    // Keeping the larger value merges two shapes in the channel: where 200 meets 90, 200 stays
    // whichever side held it.
    combineRectFrom(source, x, y, srcX, srcY, w, h,
                    [](int own, int theirs) { return std::max(own, theirs); });
}

void PixelAccessor::maxFrom(const PixelAccessor& source, int x, int y) {
    maxRectFrom(source, x, y, 0, 0, source.buffer_->getWidth(), source.buffer_->getHeight());
}

// --- Free functions ---

MemoryBuffer16* createBuffer16(int width, int height) {
    if (!validSides(width, height)) {
        return nullptr;
    }
    void* pixels = allocateBlock(width, height, 2);
    auto* alpha = static_cast<std::uint8_t*>(allocateBlock(width, height, 1));
    // If just one of the two blocks was had, it must be given back; free accepts the null one.
    if (!pixels || !alpha) {
        std::free(pixels);
        std::free(alpha);
        return nullptr;
    }
    auto* buffer = new MemoryBuffer16;
    buffer->width_ = width;
    buffer->height_ = height;
    buffer->pitch_ = 2 * width;
    buffer->pixels_ = pixels;
    // Remembered separately from pixels_, so that freePixels can tell its own block from one set
    // later.
    buffer->ownedBlock_ = pixels;
    buffer->alphaPlane_ = alpha;
    return buffer;
}

// Returns null for refused sides or lack of memory. The pixels start with undefined contents, so
// the caller has to fill them before reading.
MemoryBuffer32* createBuffer32(int width, int height) {
    if (!validSides(width, height)) {
        return nullptr;
    }
    void* pixels = allocateBlock(width, height, 4);
    if (!pixels) {
        return nullptr;
    }
    auto* buffer = new MemoryBuffer32;
    buffer->width_ = width;
    buffer->height_ = height;
    buffer->pitch_ = 4 * width;
    buffer->pixels_ = pixels;
    buffer->ownedBlock_ = pixels;
    return buffer;
}

MemoryBuffer32* copyBuffer32(const MemoryBuffer32& source) {
    MemoryBuffer32* copy = createBuffer32(source.getWidth(), source.getHeight());
    if (!copy || !source.getPixels()) {
        return copy;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(source.getWidth()) * 4;
    // Copied row by row because the source's pitch may be larger than 4 x width, as a surface's
    // can be, while the copy's rows are packed tightly.
    for (int y = 0; y < source.getHeight(); ++y) {
        std::memcpy(copy->row(y), source.row(y), rowBytes);
    }
    return copy;
}

MemoryBuffer16* convertTo16(const MemoryBuffer32& source) {
    MemoryBuffer16* target = createBuffer16(source.getWidth(), source.getHeight());
    if (target) {
        convertTo16Into(source, *target);
    }
    return target;
}

void convertTo16Into(const MemoryBuffer32& source, MemoryBuffer16& target) {
    if (!source.getPixels() || !target.getPixels() || !target.alphaPlane()) {
        return;
    }
    const PixelFormat format = target.getPixelFormat();
    const PixelFormat& rgb565 = pixelFormat16();
    // The alpha mask is tested too, because the short form below writes no alpha bits into the
    // pixel.
    const bool isRgb565 = format.redMask == rgb565.redMask &&
                          format.greenMask == rgb565.greenMask &&
                          format.blueMask == rgb565.blueMask && format.alphaMask == 0;
    // Only the area both images share is converted; the rest of a larger target keeps what it had.
    const int width = std::min(source.getWidth(), target.getWidth());
    const int height = std::min(source.getHeight(), target.getHeight());
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = source.row(y);
        std::uint16_t* to = target.row(y);
        std::uint8_t* alpha = target.alphaRow(y);
        if (isRgb565) {
            // The packing of the one format every 16-bit buffer has, in a form the compiler
            // turns into wide instructions.
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = from[x];
                // Red's top five bits move from 19..23 to 11..15, a shift of 8; green's top six
                // from 10..15 to 5..10, a shift of 5; blue's top five from 3..7 to 0..4, a shift
                // of 3.
                to[x] = static_cast<std::uint16_t>(((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) |
                                                   ((p >> 3) & 0x001Fu));
                // The 16-bit pixel has no room for alpha, so all eight bits are kept in the
                // separate plane.
                alpha[x] = static_cast<std::uint8_t>(p >> 24);
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            to[x] = static_cast<std::uint16_t>(packPixel(from[x], format));
            alpha[x] = static_cast<std::uint8_t>(from[x] >> 24);
        }
    }
}

MemoryBuffer16* prepareShadow16(PixelBuffer& image) {
    MemoryBuffer16* shadow = image.shadow16();
    // A missing shadow goes on to be built even when the image is unchanged.
    if (shadow != nullptr && !image.isChanged()) {
        return shadow;
    }
    if (!isKindOf<MemoryBuffer32>(&image)) {
        return nullptr;
    }
    ScopedLock<PixelBuffer> lock(&image);
    if (!lock.locked()) {
        // Without the lock the pixels cannot be read, so the earlier shadow, or null, is returned.
        // The changed mark stays set, and the next call tries again.
        return shadow;
    }
    const auto& source = static_cast<const MemoryBuffer32&>(image);
    if (shadow == nullptr) {
        image.setShadow16(convertTo16(source));
        shadow = image.shadow16();
        if (shadow == nullptr) {
            return nullptr;
        }
    } else {
        // Converting into the existing shadow avoids a new allocation and keeps pointers to it
        // valid.
        convertTo16Into(source, *shadow);
    }
    // Cleared only after the conversion, so that the early returns above leave the image due for
    // another attempt.
    image.setChanged(false);
    ++image.shadowConversions_;
    return shadow;
}

ByteMask* extractChannel(const MemoryBuffer32& source, int channel) {
    ByteMask* mask = createByteMask(source.getWidth(), source.getHeight());
    if (!mask || !source.getPixels()) {
        return mask;
    }
    // Channel numbers outside 1 to 3 read the top byte, alpha.
    const int shift = channel >= 1 && channel <= 3 ? channelShift(channel) : 24;
    for (int y = 0; y < source.getHeight(); ++y) {
        const std::uint32_t* from = source.row(y);
        std::uint8_t* to = mask->row(y);
        for (int x = 0; x < source.getWidth(); ++x) {
            // The cast keeps the low eight bits after the shift, so the higher channels need no
            // masking off.
            to[x] = static_cast<std::uint8_t>(from[x] >> shift);
        }
    }
    return mask;
}

// The bytes start undefined; extractChannel and rotateMask180 overwrite them.
ByteMask* createByteMask(int width, int height) {
    if (!validSides(width, height)) {
        return nullptr;
    }
    auto* bytes = static_cast<std::uint8_t*>(allocateBlock(width, height, 1));
    if (!bytes) {
        return nullptr;
    }
    auto* mask = new ByteMask;
    mask->bytes_ = bytes;
    mask->width_ = width;
    mask->height_ = height;
    return mask;
}
