#pragma once

#include "platform/system/Clock.h"

#include <cstdint>
#include <string>

class ConfigNode;

// A description of the computer for the usage data, as the platform tells it when made.
struct SystemInfo {
    // Reads the machine: processor kind and count, memory, operating system, and the
    // graphics-library version (getDirectXVersion).
    SystemInfo();

    std::string osName;
    int osBuild = 0;
    int cpuType = 0;
    int cpuCount = 0;
    std::uint64_t physicalMemory = 0; // bytes
    int directXVersion = 0;
};

// The "SystemInfo" node of the usage-data file: the description as attribute leaves, with
// the processor speed in MHz. Memory is counted in units of 1,024,000 bytes, the version
// written as "#" and four hex digits. Reference count 0.
ConfigNode* systemInfoNode(const SystemInfo& info, int cpuSpeedMhz);

// The version of the graphics library the usage data records. The game draws through its
// own layer, which has no such version: always 0.
int getDirectXVersion();

// Reads a cycle counter; false where there is none.
using CycleReader = bool (*)(std::uint64_t& cycles);

// The processor speed in whole MHz: the cycles counted over short samples of the clock,
// repeated until two samples agree or five have been taken, each sample starting on a fresh
// millisecond. The whole measurement takes about a tenth of a second; a clock that stops
// moving ends it early. 0 without a cycle counter.
int measureCpuSpeed(platform::Clock& clock, CycleReader readCycles);
// The same with the game's clock and the processor's own counter.
int measureCpuSpeed();
