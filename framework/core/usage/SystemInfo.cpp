#include "framework/core/usage/SystemInfo.h"

#include "framework/core/config/ConfigValue.h"
#include "platform/system/Machine.h"

#include <cstdio>

namespace {

// Each sample runs this long after its start; a handful of them fit in a tenth of a second,
// so quitting the game is not held up.
constexpr std::uint32_t kSampleMs = 20;
constexpr int kMaxSamples = 5;
// A sample starts once the clock has moved this far, so it begins on a fresh millisecond.
constexpr std::uint32_t kSettleMs = 2;
// Reads of the clock one wait may make before it gives up on a clock that does not move.
constexpr long kMaxClockReads = 20'000'000;

constexpr std::uint64_t kBytesPerMemoryUnit = 1'024'000;

// Waits (busy) until more than `ms` have passed since `from`, or at least `ms` when `atLeast`;
// the time it stopped at, or nothing when the clock did not move far enough.
bool waitPast(platform::Clock& clock, std::uint32_t from, std::uint32_t ms, bool atLeast,
              std::uint32_t& now) {
    for (long reads = 0; reads < kMaxClockReads; ++reads) {
        now = clock.milliseconds();
        const std::uint32_t passed = now - from;
        if (atLeast ? passed >= ms : passed > ms) {
            return true;
        }
    }
    return false;
}

} // namespace

SystemInfo::SystemInfo() {
    const platform::ProcessorInfo processor = platform::processorInfo();
    cpuType = processor.type;
    cpuCount = processor.count;
    const platform::OsVersion os = platform::osVersion();
    osName = os.name;
    osBuild = os.build;
    physicalMemory = platform::physicalMemoryBytes();
    directXVersion = getDirectXVersion();
}

ConfigNode* systemInfoNode(const SystemInfo& info, int cpuSpeedMhz) {
    auto* node = new ConfigNode("SystemInfo", "SystemInfo");
    const auto attribute = [node](const char* name, int value) {
        node->addChild(new ConfigLeaf(name, "", value));
    };
    attribute("CPUSpeed", cpuSpeedMhz);
    attribute("CPUType", info.cpuType);
    attribute("NumberOfCPUs", info.cpuCount);
    attribute("CPUCaps", 0);
    node->addChild(new ConfigLeaf("OSName", "", info.osName));
    attribute("WinBuild", info.osBuild);
    attribute("SysMem", static_cast<int>(info.physicalMemory / kBytesPerMemoryUnit));
    char version[16];
    std::snprintf(version, sizeof version, "#%04x", static_cast<unsigned>(info.directXVersion));
    node->addChild(new ConfigLeaf("DirectX", "", version));
    return node;
}

int getDirectXVersion() {
    return 0;
}

int measureCpuSpeed(platform::Clock& clock, CycleReader readCycles) {
    std::uint64_t unused = 0;
    if (readCycles == nullptr || !readCycles(unused)) {
        return 0;
    }
    int result = 0;
    for (int sample = 0; sample < kMaxSamples; ++sample) {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        if (!waitPast(clock, clock.milliseconds(), kSettleMs, true, start) || !readCycles(first) ||
            !waitPast(clock, start, kSampleMs, false, end) || !readCycles(last)) {
            break;
        }
        // Cycles per microsecond of the time that passed: MHz.
        const std::uint64_t micros = static_cast<std::uint64_t>(end - start) * 1000;
        const int speed = static_cast<int>((last - first) / micros);
        if (speed == result) {
            break;
        }
        result = speed;
    }
    return result;
}

int measureCpuSpeed() {
    return measureCpuSpeed(platform::clock(), platform::readCycleCounter);
}
