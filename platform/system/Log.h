#pragma once

#include <functional>
#include <string_view>

namespace platform {

// One line of diagnostics for the developer: data the game refused, files it could not
// write. Players never see it. Lines go to standard error unless a sink is installed.
void logLine(std::string_view line);

// Installs a receiver for every line (tests use it to see what was reported); an empty
// function puts standard error back.
void setLogSink(std::function<void(std::string_view)> sink);

} // namespace platform
