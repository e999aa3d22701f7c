/*
 * Weighs the desktop size against the stored setting; 800 by 600 still forces full screen, while
 * 1024 by 600 follows the setting.
 */
#include "game/shell/app/WindowMode.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

} // namespace

WindowMode chooseWindowMode(int desktopWidth, int desktopHeight, bool fullScreenSetting) {
    WindowMode mode;
    mode.smallScreen = desktopWidth <= kScreenWidth && desktopHeight <= kScreenHeight;
    mode.fullScreen = mode.smallScreen || fullScreenSetting;
    return mode;
}
