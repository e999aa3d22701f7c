#include "game/shell/BackBufferPresenter.h"

#include "platform/Window.h"

BackBufferPresenter::BackBufferPresenter(platform::Window& window, int width, int height)
    : window_(window)
    , width_(width)
    , pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF202830u) {}

void BackBufferPresenter::update(int) {
    window_.present(pixels_.data(), width_ * static_cast<int>(sizeof(std::uint32_t)));
}
