/*
 * Hands each line to the installed sink or, without one, to standard error; one mutex guards both
 * the call and the exchange of the sink.
 */
#include "platform/system/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {

namespace {
std::mutex sinkMutex;
std::function<void(std::string_view)> currentSink;
} // namespace

void logLine(std::string_view line) {
    // The resource loader thread logs too.
    std::lock_guard lock(sinkMutex);
    if (currentSink) {
        // The sink runs with the mutex held, so it must not call logLine or setLogSink itself.
        currentSink(line);
        return;
    }
    // A string_view need not end in a zero, so the length is passed along.
    std::fprintf(stderr, "jigsaw: %.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(sinkMutex);
    currentSink = std::move(sink);
}

} // namespace platform
