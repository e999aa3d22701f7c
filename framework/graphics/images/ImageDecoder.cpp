#include "framework/graphics/images/ImageDecoder.h"

#include "framework/core/objects/Holder.h"
#include "framework/graphics/painters/Painter.h"

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// Both libraries report fatal errors by jumping back to a setjmp point. The functions that
// set one keep no objects with destructors and change no local variables after it: what they
// build lives in a context owned by their caller, so nothing is skipped or lost by the jump.

namespace {

// --- PNG ---

struct PngContext {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    MemoryBuffer32* image;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void readPngBytes(png_structp png, png_bytep target, png_size_t length) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    if (length > context->size - context->position) {
        png_error(png, "PNG data ends early");
    }
    std::memcpy(target, context->data + context->position, length);
    context->position += length;
}

// The rows libpng decoded, as 0xAARRGGBB pixels; null for the kinds the game does not convert.
MemoryBuffer32* convertPngRows(png_structp png, png_infop info) {
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    png_bytepp rows = png_get_rows(png, info);
    if (!rows || bitDepth != 8) {
        return nullptr;
    }
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE &&
        png_get_PLTE(png, info, &palette, &paletteSize) != PNG_INFO_PLTE) {
        return nullptr;
    }
    if (colorType != PNG_COLOR_TYPE_PALETTE && colorType != PNG_COLOR_TYPE_RGB &&
        colorType != PNG_COLOR_TYPE_RGB_ALPHA) {
        return nullptr;
    }
    MemoryBuffer32* image = createBuffer32(static_cast<int>(width), static_cast<int>(height));
    if (!image) {
        return nullptr;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        const png_bytep from = rows[y];
        std::uint32_t* to = image->row(static_cast<int>(y));
        for (png_uint_32 x = 0; x < width; ++x) {
            switch (colorType) {
            case PNG_COLOR_TYPE_PALETTE: {
                // An index past the palette's end is opaque black rather than a stray read.
                const int index = from[x];
                const png_color c = index < paletteSize ? palette[index] : png_color{0, 0, 0};
                to[x] =
                    0xFF000000u | std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
                break;
            }
            case PNG_COLOR_TYPE_RGB: {
                const png_bytep p = from + 3 * x;
                to[x] = 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
                break;
            }
            default: {
                // Alpha comes first after the swap.
                const png_bytep p = from + 4 * x;
                to[x] = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                        std::uint32_t(p[2]) << 8 | p[3];
                break;
            }
            }
        }
    }
    return image;
}

// Returns false when libpng gave up; context->image then holds whatever was made.
bool decodePng(png_structp png, png_infop info, PngContext* context) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, context, readPngBytes);
    png_set_user_limits(png, kMaxBufferSide, kMaxBufferSide);
    png_read_png(png, info, PNG_TRANSFORM_SWAP_ALPHA, nullptr);
    // No libpng call below can fail, so no jump lands after the image is made.
    context->image = convertPngRows(png, info);
    return true;
}

// --- JPEG ---

constexpr std::size_t kJpegChunk = 4096;

struct JpegSource {
    jpeg_source_mgr manager;
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    bool ranOut;
    JOCTET chunk[kJpegChunk];
};

struct JpegContext {
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    JpegSource source;
    MemoryBuffer32* image;
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    // errors is the context's first member, so the manager's address is the context's.
    std::longjmp(reinterpret_cast<JpegContext*>(info->err)->jump, 1);
}

void onJpegMessage(j_common_ptr) {}

// Warnings are not printed. One of them says the picture's data ended at a marker before the
// picture did: the library would make up every row after it, so the data counts as run out.
void onJpegWarning(j_common_ptr info, int level) {
    if (level < 0) {
        ++info->err->num_warnings;
        if (info->err->msg_code == JWRN_HIT_MARKER) {
            reinterpret_cast<JpegContext*>(info->err)->source.ranOut = true;
        }
    }
}

JpegSource& sourceOf(j_decompress_ptr info) {
    return *reinterpret_cast<JpegSource*>(info->src);
}

void startJpegSource(j_decompress_ptr info) {
    sourceOf(info).position = 0;
}

boolean fillJpegChunk(j_decompress_ptr info) {
    JpegSource& source = sourceOf(info);
    const std::size_t count = std::min(kJpegChunk, source.size - source.position);
    if (count == 0) {
        // Out of data: hand the library an end-of-image marker, as it expects of a source
        // that cannot wait for more, and remember that the file was cut short.
        source.ranOut = true;
        source.chunk[0] = 0xFF;
        source.chunk[1] = JPEG_EOI;
        source.manager.next_input_byte = source.chunk;
        source.manager.bytes_in_buffer = 2;
        return TRUE;
    }
    std::memcpy(source.chunk, source.data + source.position, count);
    source.position += count;
    source.manager.next_input_byte = source.chunk;
    source.manager.bytes_in_buffer = count;
    return TRUE;
}

void skipJpegBytes(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    JpegSource& source = sourceOf(info);
    std::size_t remaining = static_cast<std::size_t>(count);
    while (remaining > source.manager.bytes_in_buffer) {
        remaining -= source.manager.bytes_in_buffer;
        fillJpegChunk(info);
        if (source.ranOut) {
            // Nothing left to skip over; leave the end marker for the library to find.
            return;
        }
    }
    source.manager.next_input_byte += remaining;
    source.manager.bytes_in_buffer -= remaining;
}

void endJpegSource(j_decompress_ptr) {}

bool decodeJpeg(jpeg_decompress_struct* info, JpegContext* context) {
    if (setjmp(context->jump)) {
        return false;
    }
    jpeg_create_decompress(info);
    info->src = &context->source.manager;
    jpeg_read_header(info, TRUE);
    if (info->image_width > static_cast<JDIMENSION>(kMaxBufferSide) ||
        info->image_height > static_cast<JDIMENSION>(kMaxBufferSide)) {
        return false;
    }
    // Asking for RGB makes the library convert grey images and refuse what it cannot convert,
    // so every scanline is three bytes a pixel.
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    // A file cut short is refused as soon as its data runs out: a few bytes can claim a
    // picture of thousands of rows that the library would otherwise make up one by one.
    if (info->output_components != 3 || context->source.ranOut) {
        return false;
    }
    context->image =
        createBuffer32(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    if (!context->image) {
        return false;
    }
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                info->output_width * 3, 1);
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        if (jpeg_read_scanlines(info, row, 1) != 1 || context->source.ranOut) {
            return false;
        }
        std::uint32_t* to = context->image->row(y);
        const JSAMPLE* from = row[0];
        for (JDIMENSION x = 0; x < info->output_width; ++x, from += 3) {
            to[x] =
                0xFF000000u | std::uint32_t(from[0]) << 16 | std::uint32_t(from[1]) << 8 | from[2];
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

MemoryBuffer32* loadPngImage(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 4 || png_sig_cmp(data, 0, 4) != 0) {
        return nullptr;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) {
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    PngContext context{data, size, 0, nullptr};
    const bool decoded = decodePng(png, info, &context);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded && context.image) {
        delete context.image;
        return nullptr;
    }
    return context.image;
}

MemoryBuffer32* loadJpegImage(const std::uint8_t* data, std::size_t size) {
    if (!data) {
        return nullptr;
    }
    jpeg_decompress_struct info{};
    auto* context = new JpegContext{};
    info.err = jpeg_std_error(&context->errors);
    context->errors.error_exit = onJpegError;
    context->errors.output_message = onJpegMessage;
    context->errors.emit_message = onJpegWarning;
    JpegSource& source = context->source;
    source.manager.init_source = startJpegSource;
    source.manager.fill_input_buffer = fillJpegChunk;
    source.manager.skip_input_data = skipJpegBytes;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = endJpegSource;
    source.data = data;
    source.size = size;
    const bool decoded = decodeJpeg(&info, context);
    jpeg_destroy_decompress(&info);
    MemoryBuffer32* image = context->image;
    delete context;
    if (!decoded) {
        delete image;
        return nullptr;
    }
    return image;
}

void applyMaskImage(MemoryBuffer32& image, const MemoryBuffer32& mask) {
    Holder<ByteMask> red(extractChannel(mask, kChannelRed));
    Holder<Painter> painter(image.createPainter());
    if (red && painter) {
        painter->setChannelFromMask(red.get(), kChannelAlpha, 0, 0);
    }
}

void makeMaskOnlyImage(MemoryBuffer32& image, std::uint32_t colour) {
    // The red channel is taken before the clear paints over it.
    Holder<ByteMask> red(extractChannel(image, kChannelRed));
    Holder<Painter> painter(image.createPainter());
    if (red && painter) {
        painter->setColor(Color(colour));
        painter->setAlpha(255);
        painter->clear();
        painter->setChannelFromMask(red.get(), kChannelAlpha, 0, 0);
    }
}
