#pragma once

#include <string>

// The game's log. Nothing is written to it yet: making it only creates the log folder in the
// per-user folder and composes the name a log file of this run would have.
class Logger {
public:
    // The one logger, made on the first call with the two settings given then.
    static Logger& instance(int level, int target);

    int level() const { return level_; }
    int target() const { return target_; }
    // "log/HH-mm-ss <build date>.log" under the per-user folder, with the UTC time of making.
    const std::string& fileName() const { return fileName_; }

private:
    Logger(int level, int target);

    int level_;
    int target_;
    std::string fileName_;
};
