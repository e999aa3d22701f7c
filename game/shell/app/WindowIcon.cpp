/*
 * Turns the renderer's icon id into a PNG among the data files, decodes it and hands its pixels to
 * the window. An id without a picture, or a picture that does not decode, ends the work early and
 * leaves the window as it was.
 */
#include "game/shell/app/WindowIcon.h"

#include "framework/core/files/FilePaths.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/display/Renderer.h"
#include "framework/graphics/images/ImageDecoder.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "platform/system/Log.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kGameIconId = 101;

// The program's own icon resources, by the ids the display is given.
const char* iconFile(int iconId) {
    return iconId == kGameIconId ? "art/shell/window_icon.png" : nullptr;
}

} // namespace

void setWindowIcon(Renderer& renderer) {
    const char* name = iconFile(renderer.getIconId());
    if (!name) {
        return;
    }
    std::ifstream in(dataFilePath(name), std::ios::binary);
    // A file that cannot be opened is not caught here: the stream then yields no characters, and
    // the decoder is given a size of zero.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    Holder<MemoryBuffer32> icon(loadPngImage(bytes.data(), bytes.size()));
    if (!icon) {
        platform::logLine(std::string("no window icon in ") + dataFilePath(name).string());
        return; // a window without its icon is still a window
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(icon->getWidth()) * icon->getHeight());
    for (int y = 0; y < icon->getHeight(); ++y) {
        // Rows are joined without gaps, since setIcon gets a width and a height but no row length.
        pixels.insert(pixels.end(), icon->row(y), icon->row(y) + icon->getWidth());
    }
    renderer.getWindow().setIcon(pixels.data(), icon->getWidth(), icon->getHeight());
}
