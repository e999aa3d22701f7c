/*
 * Keeps a save file wholly in memory between open and close. Reading fills the buffer at once and
 * then moves a position through it, with take() guarding each read; writing appends to the same
 * buffer after canWrite(), and close() hands it to the atomic writer. A misuse or short read sets
 * one lasting failure flag, which only the next open clears.
 */
#include "game/jigsaw/savegame/BinaryFile.h"

#include "platform/files/AtomicFile.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool readWhole(const std::string& name, std::string& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        return false;
    }
    bytes.clear();
    char chunk[4096];
    std::size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.append(chunk, count);
    }
    // fread gives 0 at the end of the file and on an error alike; ferror tells the two apart.
    return std::ferror(file.get()) == 0;
}

} // namespace

BinaryFile::~BinaryFile() {
    isOpen_ = false; // an unclosed write is dropped, never put in place
}

bool BinaryFile::open(const std::string& name, int mode) {
    if (isOpen_) {
        // A write still open is put in place here, whereas the destructor drops it.
        close();
    }
    name_ = name;
    mode_ = mode;
    byteCount_ = 0;
    readPosition_ = 0;
    failed_ = false;
    bytes_.clear();
    if (name.empty()) {
        return isOpen_ = false;
    }
    isOpen_ = mode == kRead ? readWhole(name, bytes_) : true;
    if (!isOpen_) {
        bytes_.clear();
    }
    return isOpen_;
}

bool BinaryFile::close() {
    if (!isOpen_) {
        return true;
    }
    isOpen_ = false;
    bool written = true;
    if (mode_ != kRead) {
        // Bytes collected around a failed call may be incomplete, so they never reach the disk.
        written = !failed_ && platform::writeFileAtomically(name_, bytes_);
    }
    bytes_.clear();
    readPosition_ = 0;
    return written;
}

bool BinaryFile::take(std::size_t count) {
    // The position never passes the size, so the subtraction cannot wrap. With 10 bytes and
    // position 8, a request for 4 fails and the position stays at 8.
    if (!isOpen_ || mode_ != kRead || failed_ || bytes_.size() - readPosition_ < count) {
        failed_ = true;
        return false;
    }
    byteCount_ += static_cast<int>(count);
    return true;
}

std::int32_t BinaryFile::readInt32() {
    if (!take(4)) {
        return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast to unsigned char keeps bytes from 0x80 up from spreading sign bits. The bytes
        // 2C 01 00 00 give 0x2C + 0x100 = 300.
        value |= std::uint32_t(static_cast<unsigned char>(bytes_[readPosition_++])) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

std::uint8_t BinaryFile::readByte() {
    if (!take(1)) {
        return 0;
    }
    return static_cast<std::uint8_t>(bytes_[readPosition_++]);
}

bool BinaryFile::canWrite() {
    if (!isOpen_ || mode_ == kRead) {
        failed_ = true;
        return false;
    }
    return true;
}

void BinaryFile::writeInt32(std::int32_t value) {
    if (!canWrite()) {
        return;
    }
    // The unsigned form carries negative values bit for bit: -2 becomes FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    byteCount_ += 4;
}

void BinaryFile::writeByte(std::uint8_t value) {
    if (!canWrite()) {
        return;
    }
    bytes_.push_back(static_cast<char>(value));
    byteCount_ += 1;
}
