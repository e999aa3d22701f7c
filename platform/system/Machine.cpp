/*
 * Asks the kernel, the C library and the processor about the machine. The functions share no
 * state, and each answers with a fallback value instead of an error when it learns nothing.
 */
#include "platform/system/Machine.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace platform {

ProcessorInfo processorInfo() {
    ProcessorInfo info;
#if defined(__x86_64__)
    info.type = 8664;
#elif defined(__i386__)
    info.type = 586;
#elif defined(__ia64__)
    info.type = 2200;
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell; the count is then 1, never 0.
    info.count = online > 0 ? static_cast<int>(online) : 1;
    return info;
}

OsVersion osVersion() {
    OsVersion version;
    utsname names{};
    if (uname(&names) != 0) {
        return version;
    }
    version.name = std::string(names.sysname) + " " + names.release;
    // The kernel's version text starts with its build count: "#1 SMP ...".
    const char* text = names.version;
    if (*text == '#') {
        ++text;
    }
    int build = 0;
    // Another digit is taken only while the build is below 100000000, so the largest result is
    // 999999999, which fits an int. "#1 SMP" gives 1, and a text without a leading number gives 0.
    for (; std::isdigit(static_cast<unsigned char>(*text)) && build < 100000000; ++text) {
        build = build * 10 + (*text - '0');
    }
    version.build = build;
    return version;
}

std::uint64_t physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Both factors are widened first, because a 32-bit long could not hold the product: 1048576
    // pages of 4096 bytes make 4294967296.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

bool readCycleCounter(std::uint64_t& cycles) {
#if defined(__x86_64__) || defined(__i386__)
    cycles = __rdtsc();
    return true;
#else
    cycles = 0;
    return false;
#endif
}

} // namespace platform
