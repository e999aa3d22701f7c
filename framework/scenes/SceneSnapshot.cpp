/*
 * Blackens a sprite's image and draws a scene's node tree over it through a painter made for that
 * image, leaving the screen painter out of it.
 */
#include "framework/scenes/SceneSnapshot.h"

#include "framework/core/objects/Holder.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneHandlers.h"
#include "framework/widgets/sprites/Sprite.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

} // namespace

void paintSceneSnapshot(Sprite& snapshot, Scene* scene) {
    auto* image = static_cast<MemoryBuffer32*>(snapshot.getImage());
    if (!image) {
        return;
    }
    // Each row is fetched through row(), so the fill does not rely on rows lying back to back in
    // memory.
    for (int y = 0; y < image->getHeight(); ++y) {
        std::fill_n(image->row(y), image->getWidth(), kOpaqueBlack);
    }
    if (scene) {
        Holder<Painter> painter(image->createPainter());
        if (painter) {
            drawNodeTree(*painter, scene->getRootNode());
        }
    }
    image->setChanged(true);
    snapshot.markChanged();
}
