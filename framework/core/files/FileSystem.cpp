#include "framework/core/files/FileSystem.h"

#include "framework/core/files/FilePaths.h"
#include "framework/core/files/Scrambler.h"

#include <unzip.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>

JIGSAW_DEFINE_CLASS_INFO(FileSystem, Object)

namespace {

// unzLocateFile's "compare without regard to case" (ASCII letters only).
constexpr int kCaseInsensitive = 2;

unzFile handleOf(void* archive) {
    return static_cast<unzFile>(archive);
}

std::uint32_t capped32(ZPOS64_T value) {
    return value > std::numeric_limits<std::uint32_t>::max()
               ? std::numeric_limits<std::uint32_t>::max()
               : static_cast<std::uint32_t>(value);
}

// The archive file as the zip library reads it: through stdio's buffer, with the position kept
// here. A damaged directory record can send the library through tens of thousands of tiny
// reads and "seek by nothing" steps, past the end of the file too; kept in memory, those cost
// no system call each, so such an archive reads no slower than a sound one.
struct ArchiveStream {
    std::FILE* file = nullptr;
    ZPOS64_T size = 0;
    ZPOS64_T position = 0;
};

voidpf openArchiveStream(voidpf, const void* name, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) {
        return nullptr; // the game never writes into the archive
    }
    std::FILE* file = std::fopen(static_cast<const char*>(name), "rb");
    if (!file) {
        return nullptr;
    }
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return new ArchiveStream{file, static_cast<ZPOS64_T>(end), 0};
}

uLong readArchiveStream(voidpf, voidpf opaque, void* buffer, uLong size) {
    auto& stream = *static_cast<ArchiveStream*>(opaque);
    if (stream.position >= stream.size) {
        return 0;
    }
    const std::size_t read = std::fread(buffer, 1, size, stream.file);
    stream.position += read;
    return static_cast<uLong>(read);
}

uLong writeArchiveStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T tellArchiveStream(voidpf, voidpf opaque) {
    return static_cast<ArchiveStream*>(opaque)->position;
}

long seekArchiveStream(voidpf, voidpf opaque, ZPOS64_T offset, int origin) {
    auto& stream = *static_cast<ArchiveStream*>(opaque);
    ZPOS64_T target = offset;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        target = stream.position + offset;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        target = stream.size + offset;
    } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
        return -1;
    }
    if (target == stream.position) {
        return 0;
    }
    // Beyond the end nothing is read, so the file itself need not move there.
    if (target <= stream.size &&
        (target > static_cast<ZPOS64_T>(std::numeric_limits<long>::max()) ||
         std::fseek(stream.file, static_cast<long>(target), SEEK_SET) != 0)) {
        return -1;
    }
    stream.position = target;
    return 0;
}

int closeArchiveStream(voidpf, voidpf opaque) {
    auto* stream = static_cast<ArchiveStream*>(opaque);
    const int result = std::fclose(stream->file);
    delete stream;
    return result;
}

int archiveStreamError(voidpf, voidpf opaque) {
    return std::ferror(static_cast<ArchiveStream*>(opaque)->file);
}

unzFile openArchiveFile(const std::string& path) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openArchiveStream;
    functions.zread_file = readArchiveStream;
    functions.zwrite_file = writeArchiveStream;
    functions.ztell64_file = tellArchiveStream;
    functions.zseek64_file = seekArchiveStream;
    functions.zclose_file = closeArchiveStream;
    functions.zerror_file = archiveStreamError;
    return unzOpen2_64(path.c_str(), &functions);
}

} // namespace

FileSystem* FileSystem::create(const std::string& archiveName, int mode) {
    releaseInstance();
    return install(
        new FileSystem(archiveName, mode == kModeDefault ? kModeScrambledArchive : mode));
}

FileSystem::FileSystem(std::string archiveName, int mode)
    : archiveName_(std::move(archiveName))
    , mode_(mode) {}

FileSystem::~FileSystem() {
    closeArchiveLocked();
}

void FileSystem::setArchiveName(const std::string& name) {
    std::lock_guard guard(lock_);
    closeArchiveLocked();
    archiveName_ = name;
}

std::string FileSystem::getArchiveName() const {
    std::lock_guard guard(lock_);
    return archiveName_;
}

void FileSystem::setMode(int mode) {
    std::lock_guard guard(lock_);
    mode_ = mode;
}

int FileSystem::getMode() const {
    std::lock_guard guard(lock_);
    return mode_;
}

bool FileSystem::openArchive() {
    std::lock_guard guard(lock_);
    if (!archiveOpenTried_) {
        archiveOpenTried_ = true;
        if (!archiveName_.empty()) {
            archive_ = openArchiveFile(dataFilePath(archiveName_).string());
        }
    }
    return archive_ != nullptr;
}

void FileSystem::closeArchive() {
    std::lock_guard guard(lock_);
    closeArchiveLocked();
}

void FileSystem::closeArchiveLocked() {
    if (!archiveOpenTried_) {
        return;
    }
    if (archive_) {
        // unzClose also closes an entry still open inside the archive; the entry is gone with
        // it, so the next open of an entry must not try to close it again.
        unzClose(handleOf(archive_));
        archive_ = nullptr;
    }
    entryOpen_ = false;
    archiveOpenTried_ = false;
}

bool FileSystem::firstEntry() {
    std::lock_guard guard(lock_);
    if (!openArchive() || unzGoToFirstFile(handleOf(archive_)) != UNZ_OK) {
        return false;
    }
    readEntryInfo();
    return true;
}

bool FileSystem::nextEntry() {
    std::lock_guard guard(lock_);
    if (!archive_ || unzGoToNextFile(handleOf(archive_)) != UNZ_OK) {
        return false;
    }
    readEntryInfo();
    return true;
}

bool FileSystem::locateEntry(const std::string& name) {
    std::lock_guard guard(lock_);
    std::string entryName = name;
    normalisePath(entryName);
    // The search starts from the first entry: after a walk or a search stopped by a damaged
    // directory record, the library would otherwise find nothing until the archive is opened
    // again.
    if (!openArchive() || unzGoToFirstFile(handleOf(archive_)) != UNZ_OK ||
        unzLocateFile(handleOf(archive_), entryName.c_str(), kCaseInsensitive) != UNZ_OK) {
        return false;
    }
    readEntryInfo();
    return true;
}

bool FileSystem::locateAndOpenEntry(const std::string& name) {
    std::lock_guard guard(lock_);
    return locateEntry(name) && openEntry();
}

bool FileSystem::openEntry() {
    std::lock_guard guard(lock_);
    closeEntry();
    if (!archive_) {
        return false;
    }
    if (unzOpenCurrentFile(handleOf(archive_)) != UNZ_OK) {
        closeArchiveLocked();
        return false;
    }
    entryOpen_ = true;
    return true;
}

void FileSystem::readEntryInfo() {
    std::lock_guard guard(lock_);
    entry_ = ArchiveEntryInfo();
    if (!archive_) {
        return;
    }
    unz_file_info64 info{};
    char name[256] = {};
    if (unzGetCurrentFileInfo64(handleOf(archive_), &info, name, sizeof name - 1, nullptr, 0,
                                nullptr, 0) != UNZ_OK) {
        return;
    }
    entry_.versionMadeBy = static_cast<std::uint32_t>(info.version);
    entry_.versionNeeded = static_cast<std::uint32_t>(info.version_needed);
    entry_.flags = static_cast<std::uint32_t>(info.flag);
    entry_.compressionMethod = static_cast<std::uint32_t>(info.compression_method);
    entry_.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
    entry_.crc32 = static_cast<std::uint32_t>(info.crc);
    entry_.compressedSize = capped32(info.compressed_size);
    entry_.uncompressedSize = capped32(info.uncompressed_size);
    entry_.internalAttributes = static_cast<std::uint32_t>(info.internal_fa);
    entry_.externalAttributes = static_cast<std::uint32_t>(info.external_fa);
    entry_.name = name;
}

bool FileSystem::closeEntry() {
    std::lock_guard guard(lock_);
    if (!entryOpen_) {
        return true;
    }
    entryOpen_ = false;
    if (archive_ && unzCloseCurrentFile(handleOf(archive_)) != UNZ_OK) {
        closeArchiveLocked();
        return false;
    }
    return true;
}

ArchiveEntryInfo FileSystem::getEntryInfo() const {
    std::lock_guard guard(lock_);
    return entry_;
}

std::uint8_t FileSystem::readByte() {
    std::uint8_t byte = 0;
    read(&byte, 1);
    return byte;
}

int FileSystem::read(void* dest, std::size_t count) {
    std::lock_guard guard(lock_);
    if (!archive_ || !entryOpen_) {
        return UNZ_PARAMERROR;
    }
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX));
    const int result = unzReadCurrentFile(handleOf(archive_), dest, chunk);
    if (result < 0) {
        closeArchiveLocked();
    }
    return result;
}

long long FileSystem::readWholeEntry(Buffer& buffer) {
    std::lock_guard guard(lock_);
    buffer.clear();
    const std::size_t size = entry_.uncompressedSize;
    if (size > kMaxFileSize) {
        return UNZ_PARAMERROR;
    }
    buffer.allocate(size);
    std::size_t total = 0;
    while (total < size) {
        const int result = read(buffer.data() + total, size - total);
        if (result < 0) {
            return result;
        }
        if (result == 0) {
            break;
        }
        total += static_cast<std::size_t>(result);
    }
    return static_cast<long long>(total);
}

bool FileSystem::atEntryEnd() const {
    std::lock_guard guard(lock_);
    return archive_ && entryOpen_ && unzeof(handleOf(archive_)) == 1;
}

bool FileSystem::isArchiveOpen() const {
    std::lock_guard guard(lock_);
    return archiveOpenTried_;
}

bool FileSystem::isEntryOpen() const {
    std::lock_guard guard(lock_);
    return entryOpen_;
}

bool FileSystem::loadFile(const std::string& name, Buffer& buffer, int mode) {
    std::string storedName = name;
    normalisePath(storedName);
    if (mode == kModeDefault) {
        mode = getMode();
    }
    if (isScrambledMode(mode)) {
        storedName += kScrambledSuffix;
    }
    // Read into a buffer of our own, so a failure leaves the caller's bytes alone.
    Buffer loaded;
    const bool found = (isArchiveMode(mode) && loadFromArchive(storedName, loaded)) ||
                       loadFromDisk(storedName, loaded);
    if (!found) {
        return true;
    }
    if (isScrambledMode(mode)) {
        scrambleBuffer(loaded.size(), loaded.data());
    }
    buffer.takeFrom(loaded);
    return false;
}

bool FileSystem::loadFromArchive(const std::string& entryName, Buffer& buffer) {
    std::lock_guard guard(lock_);
    if (!locateEntry(entryName) || !openEntry()) {
        return false;
    }
    const std::size_t expected = entry_.uncompressedSize;
    const long long read = readWholeEntry(buffer);
    // Closing checks the CRC once the whole entry was read, so only an exact read followed by
    // a clean close counts; anything else is a miss and the disk is tried.
    const bool closedCleanly = closeEntry();
    if (read < 0 || static_cast<std::size_t>(read) != expected || !closedCleanly) {
        buffer.clear();
        return false;
    }
    return true;
}

bool FileSystem::loadFromDisk(const std::string& fileName, Buffer& buffer) {
    std::FILE* file = std::fopen(dataFilePath(fileName).c_str(), "rb");
    if (!file) {
        return false;
    }
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long end = ok ? std::ftell(file) : -1;
    ok = ok && end > 0 && static_cast<unsigned long>(end) <= kMaxFileSize &&
         std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        const auto size = static_cast<std::size_t>(end);
        buffer.allocate(size);
        // A file that shrank under us gives a short read: that is a failure, not a file.
        ok = std::fread(buffer.data(), 1, size, file) == size;
    }
    std::fclose(file);
    if (!ok) {
        buffer.clear();
    }
    return ok;
}
