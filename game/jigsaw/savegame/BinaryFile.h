#pragma once

#include <cstdint>
#include <string>

// The small file object of the save games: little-endian 32-bit integers and single bytes, in
// one direction per opening.
//
// Reading takes the whole file into memory when it is opened, so a save game is judged whole
// before anything of it is used. A read past the end gives 0 and marks the file failed; every
// read after that fails as well, so a reader can check once at the end.
//
// Writing collects the bytes and puts them in place of the file only when the file is closed,
// through a temporary file renamed over the old one: a full disk or a crash never leaves half
// a save game behind, and the old one stays as it was.
class BinaryFile {
public:
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2; // any mode other than kRead writes

    BinaryFile() = default;
    // Closes a file open for reading; a file still open for writing is dropped unwritten, since
    // its bytes may be incomplete.
    virtual ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Closes a file still open, then opens `name` (a full path) in `mode`. An empty name opens
    // nothing. Reading fails when the file cannot be read; writing opens at once, and whether
    // the file can be written is only known when it is closed.
    virtual bool open(const std::string& name, int mode);
    // Reading: lets the bytes go. Writing: puts the file in place, through a temporary file
    // renamed over the old one; false when that failed or when the file was misused while
    // being written (a read), and then the old file stays as it was. True when nothing was
    // open.
    bool close();

    bool isOpen() const { return isOpen_; }
    int mode() const { return mode_; }
    const std::string& name() const { return name_; }
    // Bytes read or written since the last open; a failed read adds nothing.
    int byteCount() const { return byteCount_; }

    std::int32_t readInt32();
    std::uint8_t readByte();
    // A read ran past the end, or a read or write did not suit the way the file is open.
    bool failed() const { return failed_; }
    // Every byte of a file open for reading has been read.
    bool atEnd() const { return readPosition_ == bytes_.size(); }

    void writeInt32(std::int32_t value);
    void writeByte(std::uint8_t value);
    void writeFlag(bool value) { writeByte(value ? 1 : 0); }

private:
    bool take(std::size_t count);
    bool canWrite();

    std::string bytes_; // the file's contents (reading) or what was written (writing)
    std::size_t readPosition_ = 0;
    std::string name_;
    int mode_ = 0;
    int byteCount_ = 0;
    bool isOpen_ = false;
    bool failed_ = false;
};
