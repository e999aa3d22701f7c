/*
 * Answers the width and height of the drawing surface by trying its sources in turn, with a fixed
 * size when none exists. Nothing is cached, so each call sees the sources as they are then.
 */
#include "game/jigsaw/screens/DisplaySize.h"

#include "framework/graphics/display/Renderer.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/scenes/SceneManager.h"

namespace {

constexpr int kGameWidth = 800;
constexpr int kGameHeight = 600;

// The scene manager's screen, when there is no display (the game's tests draw into memory).
const PixelBuffer* screenBuffer() {
    // Yields null when the manager, its painter or the painter's target is missing, which sends
    // the callers to the fixed size.
    const SceneManager* manager = SceneManager::get();
    const Painter* painter = manager ? manager->getScreenPainter() : nullptr;
    return painter ? painter->getTarget() : nullptr;
}

} // namespace

int displayWidth() {
    if (const Renderer* renderer = Renderer::get()) {
        return renderer->getWidth();
    }
    const PixelBuffer* screen = screenBuffer();
    return screen ? screen->getWidth() : kGameWidth;
}

int displayHeight() {
    if (const Renderer* renderer = Renderer::get()) {
        return renderer->getHeight();
    }
    const PixelBuffer* screen = screenBuffer();
    return screen ? screen->getHeight() : kGameHeight;
}
