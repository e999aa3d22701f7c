/*
 * Turns mask pixels into region keys, decides which keys open a new region and measures the
 * loading bar's filled part.
 */
#include "game/jigsaw/generator/CutRules.h"

#include "framework/graphics/pixels/PixelBuffer.h"

#include <algorithm>

Color regionKeyAt(const MemoryBuffer32* mask, int x, int y) {
    std::uint32_t pixel = 0;
    if (mask && mask->getPixels() && x >= 0 && y >= 0 && x < mask->getWidth() &&
        y < mask->getHeight()) {
        pixel = mask->pixel(x, y);
    }
    // Pixel 0xFF000001 gives key 0x00FFFFFF, which can start a region; pixel 0x40000000 gives
    // 0xC0000000, negative when signed, which cannot.
    return Color(0u - pixel);
}

bool isNewRegion(Color key, const std::vector<Color>& known) {
    const bool seen = std::any_of(known.begin(), known.end(),
                                  [&](const Color& colour) { return colour.value == key.value; });
    return !seen && static_cast<std::int32_t>(key.value) >= 0;
}

int loadingBarWidth(int barWidth, int cells, int done) {
    if (cells <= 0) {
        return 0;
    }
    // Dividing first keeps the steps equal: 100 pixels and 12 cells give 8 a cell, 96 when done.
    return barWidth / cells * done;
}
