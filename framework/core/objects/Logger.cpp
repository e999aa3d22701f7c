/*
 * Prepares a log folder and file name when the single logger is first requested.
 */
#include "framework/core/objects/Logger.h"

#include "platform/files/Paths.h"

#include <ctime>
#include <filesystem>
#include <system_error>

Logger& Logger::instance(int level, int target) {
    static Logger logger(level, target);
    return logger;
}

Logger::Logger(int level, int target)
    : level_(level)
    , target_(target) {
    const std::filesystem::path folder = platform::userFolder() / "log";
    // With an error code, a folder that cannot be created raises no exception, and the name is
    // composed regardless.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // HH-MM-SS needs nine bytes with its terminator.
    char time[16] = {};
    std::strftime(time, sizeof time, "%H-%M-%S", &utc);
    fileName_ = (folder / (std::string(time) + " " + __DATE__ + ".log")).string();
}
