/*
 * Keeps the one shared, unowned pointer through which sessions find the installed display.
 */
#include "framework/core/usage/SessionDisplay.h"

namespace {

SessionDisplay* installedDisplay = nullptr;

} // namespace

SessionDisplay* SessionDisplay::current() {
    return installedDisplay;
}

void SessionDisplay::install(SessionDisplay* display) {
    installedDisplay = display;
}
