/*
 * Decides whether a screen point counts as a hit by turning it into a position in one run of mask
 * pixels and testing the lowest byte of the pixel there.
 */
#include "framework/widgets/controls/HitMask.h"

#include "framework/core/objects/Rounding.h"
#include "framework/widgets/sprites/Sprite.h"

namespace {

// Blue channels up to this value are holes in the mask.
constexpr std::uint32_t kSolidAbove = 128;

} // namespace

void HitMask::set(PixelBuffer* image) {
    mask_ = isKindOf<MemoryBuffer32>(image) ? static_cast<MemoryBuffer32*>(image) : nullptr;
}

bool HitMask::passes(const Sprite& widget, int x, int y) const {
    if (!mask_) {
        return true;
    }
    const int left = widget.getAbsoluteX() - roundToInt(widget.getAnchorPoint().x);
    const int top = widget.getAbsoluteY() - roundToInt(widget.getAnchorPoint().y);
    const long long index =
        static_cast<long long>(x - left) + static_cast<long long>(y - top) * widget.getWidth();
    const int maskWidth = mask_->getWidth();
    const long long size = static_cast<long long>(maskWidth) * mask_->getHeight();
    // An empty mask has size 0 and misses here, before its width is used as a divisor.
    if (index < 0 || index >= size) {
        return false;
    }
    // A widget 100 wide with a mask 50 wide turns the offset (60, 0) into index 60, which is mask
    // pixel (10, 1).
    const std::uint32_t pixel =
        mask_->pixel(static_cast<int>(index % maskWidth), static_cast<int>(index / maskWidth));
    return (pixel & 0xFFu) > kSolidAbove;
}
