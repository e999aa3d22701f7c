#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What the machine tells about itself, for the game's usage data.

// The processor kind in the numbering of the old system-information call (386, 486 and 586
// for the 32-bit x86 family, 2200 for Itanium, 8664 for x86-64), 0 for any other kind; and
// how many processors are online.
struct ProcessorInfo {
    int type = 0;
    int count = 0;
};
ProcessorInfo processorInfo();

// The operating system's name with its release ("Linux 6.1.0-18-amd64") and the build
// number of its kernel; "Unknown" and 0 when the system will not say.
struct OsVersion {
    std::string name = "Unknown";
    int build = 0;
};
OsVersion osVersion();

// The machine's physical memory in bytes; 0 when unknown.
std::uint64_t physicalMemoryBytes();

// Reads the processor's cycle counter; false on processors without one the game can read.
bool readCycleCounter(std::uint64_t& cycles);

} // namespace platform
