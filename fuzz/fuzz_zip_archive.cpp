// The zip archive over any archive file: walking the entries ends; an entry walked is found
// again by its name in any letter case just as it is in an archive opened afresh, so what a
// lookup finds never depends on what was read before it; a file read from the archive gives
// the same bytes every time it is read.

#include "framework/core/files/FileSystem.h"
#include "framework/core/objects/Buffer.h"
#include "fuzz/support/FuzzSupport.h"

#include <algorithm>
#include <cstring>

using namespace fuzzsupport;

namespace {

constexpr int kMostEntries = 64;
const char* const kArchive = "archive.zip";
std::string dataFolder;

std::string upperCase(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return name;
}

bool sameBytes(const Buffer& a, const Buffer& b) {
    return a.size() == b.size() &&
           (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    dataFolder = useScratchDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeBytes(dataFolder + "/" + kArchive, asText(data, size));
    FileSystem* files = FileSystem::create(kArchive, kModeArchive);

    std::vector<ArchiveEntryInfo> entries;
    for (bool more = files->firstEntry(); more && entries.size() < kMostEntries;
         more = files->nextEntry()) {
        entries.push_back(files->getEntryInfo());
    }
    for (const ArchiveEntryInfo& entry : entries) {
        // Names with a backslash or a doubled slash are read under another name, and the
        // entry record keeps only the first 255 characters of a name.
        if (entry.name.empty() || entry.name.size() >= 255 ||
            entry.name.find('\\') != std::string::npos ||
            entry.name.find("//") != std::string::npos) {
            continue;
        }
        const bool found = files->locateEntry(upperCase(entry.name));
        if (!files->isArchiveOpen()) {
            break; // a read error closed the archive
        }
        if (!found) {
            // A record the library cannot read again (a name claimed longer than the record)
            // is not found in a fresh archive either; anything else is found there too.
            files->setArchiveName(kArchive);
            FUZZ_CHECK(!files->locateEntry(entry.name),
                       "an entry is found only in an archive opened afresh: " + entry.name);
            continue;
        }
        Buffer first;
        Buffer second;
        const bool firstFailed = files->loadFile(entry.name, first, kModeArchive);
        const bool secondFailed = files->loadFile(entry.name, second, kModeArchive);
        if (firstFailed || secondFailed) {
            continue;
        }
        FUZZ_CHECK(sameBytes(first, second), "an entry read twice gave different bytes");
    }
    FileSystem::releaseInstance();
    return 0;
}
