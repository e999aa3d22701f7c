/*
 * Fills the back buffer once at construction, when its pixels are four bytes wide, and afterwards
 * presents it on every update.
 */
#include "game/shell/BackBufferPresenter.h"

#include "platform/Window.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kBackground = 0xFF202830u;

} // namespace

BackBufferPresenter::BackBufferPresenter(platform::Window& window)
    : window_(window) {
    platform::BackBuffer& buffer = window_.backBuffer();
    if (buffer.bytesPerPixel() == 4) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(buffer.pixels());
        // The fill counts pixels, so the size in bytes is divided by four.
        std::fill(pixels, pixels + buffer.sizeInBytes() / sizeof(std::uint32_t), kBackground);
    }
}

void BackBufferPresenter::update(int) {
    window_.present();
}
