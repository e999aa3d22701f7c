/*
 * Supplies the small puzzle pictures in two separate steps: one pair of functions loads and
 * unloads the full picture through the resource manager, and the other step paints it, scaled,
 * into a new buffer. The result is a buffer of its own, so the full picture can be unloaded once
 * the painting is done.
 */
#include "game/shell/dialogs/puzzles/PuzzlePictures.h"

#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/painters/Painter.h"
#include "game/data/GameDefinitions.h"

#include <algorithm>

Holder<MemoryBuffer32> makeCutThumbnail(PixelBuffer& picture, int width, int height) {
    if (picture.getWidth() <= 0 || picture.getHeight() <= 0 || width <= 0 || height <= 0) {
        return {};
    }
    Holder<MemoryBuffer32> thumbnail(createBuffer32(width, height));
    if (!thumbnail) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        std::fill_n(thumbnail->row(y), width, 0xFF000000u);
    }
    // The width alone sets the scale: a picture of 800 x 600 at width 200 gives 0.25 and 150 rows,
    // of which a height of 125 keeps the top 125.
    const float scale = static_cast<float>(width) / static_cast<float>(picture.getWidth());
    Holder<Painter> painter(thumbnail->createPainter());
    if (painter) {
        painter->blitRotatedSmooth(&picture, 0.0f, scale, 0, 0, 0, 0);
    }
    return thumbnail;
}

Object* loadPuzzlePicture(const Puzzle& puzzle) {
    ResourceManager* resources = ResourceManager::get();
    return resources ? resources->loadResource(puzzle.imageFile, kPictureSection) : nullptr;
}

void unloadPuzzlePicture(const Puzzle& puzzle) {
    if (ResourceManager* resources = ResourceManager::get()) {
        resources->unloadResource(puzzle.imageFile, kPictureSection);
    }
}
