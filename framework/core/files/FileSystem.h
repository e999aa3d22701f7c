#pragma once

#include "framework/core/objects/Buffer.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

// Where a data file is looked for. Scrambled files are stored under the name plus ".!".
enum AccessMode : int {
    kModeDefault = 0,          // as an argument only: the file system's own mode
    kModePlainFile = 1,        // plain file on disk
    kModeArchive = 2,          // zip archive entry, else the plain file on disk
    kModeScrambledFile = 3,    // scrambled file on disk
    kModeScrambledArchive = 4, // scrambled archive entry, else the scrambled file on disk
};

inline constexpr const char* kScrambledSuffix = ".!";

inline bool isScrambledMode(int mode) {
    return mode == kModeScrambledFile || mode == kModeScrambledArchive;
}
inline bool isArchiveMode(int mode) {
    return mode == kModeArchive || mode == kModeScrambledArchive;
}

// The central-directory record of the current archive entry.
struct ArchiveEntryInfo {
    std::uint32_t versionMadeBy = 0;
    std::uint32_t versionNeeded = 0;
    std::uint32_t flags = 0;
    std::uint32_t compressionMethod = 0;
    std::uint32_t dosDateTime = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0; // 0xFFFFFFFF for anything larger
    std::uint32_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::string name; // at most 255 characters
    std::string extraField;
    std::string comment;
};

// The one service every data file is read through, whole, from disk or from the zip archive,
// plain or scrambled, by access mode. Relative names lie in the data folder; entry names in
// the archive are matched without regard to the case of ASCII letters.
//
// The main thread and the resource loader thread both read through it. Its own lock keeps
// their archive reads apart; the archive's current entry is shared, so a sequence of entry
// calls made from outside is only whole while its caller keeps other threads away.
class FileSystem : public Object, public Singleton<FileSystem> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Files larger than this are not read: a damaged archive header must not make the game
    // take gigabytes.
    static constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;

    // Replaces the file system there is with one for `archiveName` (a relative name lies in
    // the data folder) and `mode`; mode 0 means scrambled archive entries. Opens nothing yet.
    static FileSystem* create(const std::string& archiveName, int mode);
    ~FileSystem() override;

    virtual void setArchiveName(const std::string& name);
    virtual std::string getArchiveName() const;
    virtual void setMode(int mode);
    virtual int getMode() const;

    // Opens the archive on the first call after it was closed; a failed open is not tried
    // again until closeArchive. True while an archive is held.
    virtual bool openArchive();
    // Closes the archive together with an entry open inside it.
    virtual void closeArchive();
    virtual bool firstEntry();
    virtual bool nextEntry();
    // Makes the entry of that name current; false without an archive or such an entry.
    virtual bool locateEntry(const std::string& name);
    virtual bool locateAndOpenEntry(const std::string& name);
    // Opens the current entry for reading; a failure closes the archive.
    virtual bool openEntry();
    virtual void readEntryInfo();
    // Closes the open entry; a failure there (a CRC mismatch after a whole read) closes the
    // archive and returns false.
    virtual bool closeEntry();
    virtual ArchiveEntryInfo getEntryInfo() const;
    virtual std::uint8_t readByte();
    // Reads up to `count` bytes of the open entry; the number read, 0 at the end, negative on
    // an error (which closes the archive).
    virtual int read(void* dest, std::size_t count);
    // Replaces the buffer's bytes with the whole open entry; returns the number of bytes
    // read, negative on an error. The entry is not read when its size is above kMaxFileSize.
    virtual long long readWholeEntry(Buffer& buffer);
    virtual bool atEntryEnd() const;
    virtual bool isArchiveOpen() const;
    virtual bool isEntryOpen() const;

    // Reads the whole data file `name` into `buffer` in `mode` (0: this file system's mode)
    // and unscrambles it in the scrambled modes.
    //
    // NOTE THE INVERTED RESULT: returns TRUE ON FAILURE and false on success. On failure (a
    // file missing, empty, unreadable, short or too large) the buffer is left as it was.
    virtual bool loadFile(const std::string& name, Buffer& buffer, int mode);

private:
    FileSystem(std::string archiveName, int mode);

    bool loadFromArchive(const std::string& entryName, Buffer& buffer);
    static bool loadFromDisk(const std::string& fileName, Buffer& buffer);
    void closeArchiveLocked();

    mutable std::recursive_mutex lock_;
    void* archive_ = nullptr; // minizip's handle
    std::string archiveName_;
    bool archiveOpenTried_ = false;
    bool entryOpen_ = false;
    ArchiveEntryInfo entry_;
    int mode_ = kModePlainFile;
};
