#include "platform/display/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int scaledToLogical(int offset, int logicalSize, int destinationSize) {
    if (destinationSize <= 0) {
        return offset;
    }
    // Whole screen pixels, rounded down also left of and above the screen.
    return static_cast<int>(std::floor(static_cast<double>(offset) * logicalSize /
                                       static_cast<double>(destinationSize)));
}

} // namespace

ScreenMapping::ScreenMapping(int outerWidth, int outerHeight, int logicalWidth, int logicalHeight)
    : logicalWidth_(logicalWidth)
    , logicalHeight_(logicalHeight) {
    if (outerWidth <= 0 || outerHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
        destination_ = {0, 0, std::max(logicalWidth, 0), std::max(logicalHeight, 0)};
        return;
    }
    // Integer cross-multiplication decides the limiting side, so equal proportions give an
    // exact fit with no bars.
    const long long byWidth = static_cast<long long>(outerWidth) * logicalHeight;
    const long long byHeight = static_cast<long long>(outerHeight) * logicalWidth;
    int width = outerWidth;
    int height = outerHeight;
    if (byWidth > byHeight) {
        width = static_cast<int>(byHeight / logicalHeight);
    } else if (byWidth < byHeight) {
        height = static_cast<int>(byWidth / logicalWidth);
    }
    destination_ = {(outerWidth - width) / 2, (outerHeight - height) / 2, width, height};
}

Point ScreenMapping::toLogical(int x, int y) const {
    return {scaledToLogical(x - destination_.x, logicalWidth_, destination_.width),
            scaledToLogical(y - destination_.y, logicalHeight_, destination_.height)};
}

} // namespace platform
