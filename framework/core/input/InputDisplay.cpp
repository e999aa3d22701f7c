/*
 * Keeps one unowned pointer to the display in use, null until one is installed.
 */
#include "framework/core/input/InputDisplay.h"

namespace {

InputDisplay* installedDisplay = nullptr;

} // namespace

InputDisplay* InputDisplay::current() {
    return installedDisplay;
}

void InputDisplay::install(InputDisplay* display) {
    installedDisplay = display;
}
