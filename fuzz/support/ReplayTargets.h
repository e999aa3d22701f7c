#pragma once

// The fuzz targets linked into the replay program of the test build, each under its name.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ReplayTarget {
    const char* name;
    int (*initialize)(int* argc, char*** argv);
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
};

// Made by the build from the list of targets.
extern const std::vector<ReplayTarget> kReplayTargets;
