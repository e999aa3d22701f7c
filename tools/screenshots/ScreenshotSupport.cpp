/*
 * Prepares a screenshot program's folders and turns a finished 32-bit screen into a PNG through
 * libpng. The setup function changes process-wide state, the data folder fallback and an
 * environment variable, so it has to run before the game's services start. The writer is
 * independent of it and needs only a screen and a path.
 */
#include "tools/screenshots/ScreenshotSupport.h"

#include "framework/graphics/pixels/PixelBuffer.h"
#include "platform/Paths.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

std::optional<ScreenshotFolders> startScreenshotRun(int argc, char** argv, const char* name) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return std::nullopt;
    }
    ScreenshotFolders folders;
    folders.output = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folders.output, error);
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    // An error from the output folder short-circuits the test, so no temporary folder is created
    // then. On success mkdtemp has replaced the X's in pattern itself, which is why pattern is the
    // folder's path from here on.
    if (error || !mkdtemp(pattern.data())) {
        std::perror(error ? folders.output.c_str() : "mkdtemp");
        return std::nullopt;
    }
    folders.userFolder = pattern;
    platform::setDataFolderFallback(JIGSAW_SOURCE_DATA_DIR);
    ::setenv(platform::kUserFolderVariable, pattern.c_str(), 1);
    return folders;
}

bool writeScreenPng(const MemoryBuffer32& screen, const std::filesystem::path& path) {
    const int width = screen.getWidth();
    const int height = screen.getHeight();
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports later errors by jumping back to this setjmp, so this one branch cleans up for
    // both a failed creation and a failed write. A null png leaves info null, and the first test
    // then keeps png_jmpbuf from touching it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* pixels = screen.row(y);
        for (int x = 0; x < width; ++x) {
            // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and the casts drop the
            // rest: 0x00123456 is stored as 0x12, 0x34, 0x56.
            row[x * 3] = static_cast<png_byte>(pixels[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a write failure can surface only here and must count.
    return std::fclose(file) == 0;
}
