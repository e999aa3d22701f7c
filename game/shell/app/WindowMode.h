#pragma once

// How the window opens: a desktop no larger than the game's screen (at most 800 pixels wide
// and at most 600 high, both) cannot show it in a window, so the game runs in full screen
// there whatever the stored setting says, which stays as it was. Elsewhere the setting decides.
struct WindowMode {
    bool smallScreen = false;
    bool fullScreen = false;
};

WindowMode chooseWindowMode(int desktopWidth, int desktopHeight, bool fullScreenSetting);
