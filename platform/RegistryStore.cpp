/*
 * Keeps named values in one binary file and turns that file into a list of keys and back. A query
 * or a change loads the whole file into a local list, so calls share no contents; a change alters
 * its list and hands the serialised form to writeFileAtomically. Reading goes through a Reader
 * that remembers its first failure, and parseRegistryFile accepts the complete file or nothing.
 * Key paths pass through normalisedKey before they are looked up or stored, so the searches can
 * compare them as plain text.
 */
#include "platform/RegistryStore.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

// The file: the magic "JREG", a format version, then the keys, each with its path and values.
// Numbers are little-endian 32-bit words; texts are a length word followed by their bytes.
constexpr std::string_view kMagic = "JREG";
constexpr std::uint32_t kVersion = 1;
// Checked against the size on disk before reading, so that an oversized file is never taken into
// memory.
constexpr std::uintmax_t kMaxFileSize = 16 * 1024 * 1024;

using Key = RegistryKey;
using Contents = std::vector<Key>;

// Folds A to Z only and ignores the locale; other bytes, accented letters among them, must match
// exactly.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// The key path in its one stored form: parts joined by single '\', none empty. Nothing when a
// part or the whole path is too long.
std::optional<std::string> normalisedKey(std::string_view key) {
    // For "\A\\B\" the empty parts drop out and the result is "A\B"; an empty key gives an empty
    // path, which stands for the root.
    std::string path;
    std::size_t start = 0;
    // A key ending in '\' leaves start equal to its size; that last pass finds an empty part and
    // then moves start past the end.
    while (start <= key.size()) {
        std::size_t end = key.find('\\', start);
        if (end == std::string_view::npos) {
            end = key.size();
        }
        const std::string_view part = key.substr(start, end - start);
        if (!part.empty()) {
            if (part.size() > RegistryStore::kMaxKeyPartLength) {
                return std::nullopt;
            }
            if (!path.empty()) {
                path += '\\';
            }
            path += part;
        }
        start = end + 1;
    }
    if (path.size() > RegistryStore::kMaxKeyPathLength) {
        return std::nullopt;
    }
    return path;
}

// True when `path` is `ancestor` itself or lies below it.
bool isWithin(std::string_view path, std::string_view ancestor) {
    if (ancestor.empty()) {
        return true;
    }
    if (path.size() < ancestor.size() || !sameName(path.substr(0, ancestor.size()), ancestor)) {
        return false;
    }
    // The prefix must end where a part ends: "A\BC" begins with "A\B" but does not lie below it.
    return path.size() == ancestor.size() || path[ancestor.size()] == '\\';
}

// The result points into the vector, so adding a key to `contents` may invalidate it.
Key* findKey(Contents& contents, std::string_view path) {
    for (Key& key : contents) {
        if (sameName(key.path, path)) {
            return &key;
        }
    }
    return nullptr;
}

RegistryValue* findValue(Key& key, std::string_view name) {
    for (RegistryValue& value : key.values) {
        if (sameName(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

// Reads the file's words and texts with every length checked against what is left and against
// the store's bounds; the first failure makes every later read fail too.
class Reader {
public:
    // Holds a view only: the bytes must outlive the reader and the texts it returns.
    explicit Reader(std::string_view bytes)
        : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }

    std::uint32_t word() {
        if (!need(4)) {
            return 0;
        }
        std::uint32_t value = 0;
        // The last byte is the highest, so 01 02 00 00 reads as 513. The cast to unsigned keeps a
        // byte above 127 from spreading its sign over the word.
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        }
        at_ += 4;
        return value;
    }

    std::uint8_t byte() {
        if (!need(1)) {
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }

    std::string_view text(std::size_t maxLength) {
        const std::uint32_t length = word();
        if (length > maxLength) {
            // Marking the failure here makes need() refuse as well, so the position stays put and
            // the text comes back empty.
            ok_ = false;
        }
        if (!need(length)) {
            return {};
        }
        const std::string_view result = bytes_.substr(at_, length);
        at_ += length;
        return result;
    }

    std::string_view raw(std::size_t length) {
        if (!need(length)) {
            return {};
        }
        const std::string_view result = bytes_.substr(at_, length);
        at_ += length;
        return result;
    }

    void fail() { ok_ = false; }

private:
    bool need(std::size_t count) {
        // `at_` never passes the end, so the subtraction cannot wrap, whereas adding a large count
        // to `at_` could.
        if (ok_ && bytes_.size() - at_ < count) {
            ok_ = false;
        }
        return ok_;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

bool readValue(Reader& in, Key& key) {
    RegistryValue value;
    value.name = in.text(RegistryStore::kMaxValueNameLength);
    const std::uint8_t type = in.byte();
    if (type == static_cast<std::uint8_t>(RegistryType::Number)) {
        value.type = RegistryType::Number;
        value.number = in.word();
    } else if (type == static_cast<std::uint8_t>(RegistryType::String)) {
        value.type = RegistryType::String;
        value.text = in.text(RegistryStore::kMaxStringLength);
    } else {
        return false;
    }
    // Failed reads return zero or empty, so the outcome is checked once, before the value is kept.
    // Names differing only in case count as the same name.
    if (!in.ok() || findValue(key, value.name)) {
        return false;
    }
    key.values.push_back(std::move(value));
    return true;
}

bool readKey(Reader& in, Contents& contents) {
    Key key;
    key.path = in.text(RegistryStore::kMaxKeyPathLength);
    const std::optional<std::string> normalised = normalisedKey(key.path);
    // A path such as "A\\B" or "A\" differs from its normalised form and is refused; an overlong
    // part gives no form at all, which also compares unequal.
    if (!in.ok() || normalised != key.path || findKey(contents, key.path)) {
        return false;
    }
    const std::uint32_t valueCount = in.word();
    if (valueCount > RegistryStore::kMaxValuesPerKey) {
        return false;
    }
    // If the count itself could not be read it is 0 and the loop is skipped; the reader stays
    // failed, and parseRegistryFile rejects the file at a later check.
    for (std::uint32_t i = 0; i < valueCount; ++i) {
        if (!readValue(in, key)) {
            return false;
        }
    }
    contents.push_back(std::move(key));
    return true;
}

void putWord(std::string& out, std::uint32_t value) {
    // Lowest byte first, the reverse of Reader::word: 513 goes out as 01 02 00 00.
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void putText(std::string& out, std::string_view text) {
    putWord(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

} // namespace

std::optional<Contents> parseRegistryFile(std::string_view bytes) {
    Reader in(bytes);
    // The order matters: `||` runs left to right, so the magic is consumed before the version
    // word.
    if (in.raw(kMagic.size()) != kMagic || in.word() != kVersion) {
        return std::nullopt;
    }
    const std::uint32_t keyCount = in.word();
    if (!in.ok() || keyCount > RegistryStore::kMaxKeys) {
        return std::nullopt;
    }
    Contents contents;
    for (std::uint32_t i = 0; i < keyCount; ++i) {
        if (!readKey(in, contents)) {
            return std::nullopt;
        }
    }
    if (!in.ok() || !in.atEnd()) {
        return std::nullopt;
    }
    return contents;
}

// Checks no bounds of its own; RegistryStore::set keeps the list within the limits that parsing
// enforces.
std::string serialiseRegistryFile(const Contents& contents) {
    std::string out(kMagic);
    putWord(out, kVersion);
    putWord(out, static_cast<std::uint32_t>(contents.size()));
    for (const Key& key : contents) {
        putText(out, key.path);
        putWord(out, static_cast<std::uint32_t>(key.values.size()));
        for (const RegistryValue& value : key.values) {
            putText(out, value.name);
            // The enumerator's number is the byte stored in the file, so renumbering RegistryType
            // would make existing files unreadable.
            out += static_cast<char>(value.type);
            if (value.type == RegistryType::Number) {
                putWord(out, value.number);
            } else {
                putText(out, value.text);
            }
        }
    }
    return out;
}

namespace {

// A missing, oversized or damaged file gives an empty list, and callers cannot tell these cases
// apart.
Contents load(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileSize) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseRegistryFile(bytes).value_or(Contents{});
}

} // namespace

RegistryStore::RegistryStore()
    : RegistryStore(userFolder() / kFileName) {}

RegistryStore::RegistryStore(std::filesystem::path file)
    : file_(std::move(file)) {}

std::optional<std::vector<RegistryValue>> RegistryStore::values(std::string_view key) const {
    const std::optional<std::string> path = normalisedKey(key);
    if (!path) {
        return std::nullopt;
    }
    Contents contents = load(file_);
    if (Key* found = findKey(contents, *path)) {
        // The list was loaded for this call alone, so its values can be moved out.
        return std::move(found->values);
    }
    // The root always exists, as the registry's root keys do.
    const bool hasKeyBelow =
        path->empty() || std::any_of(contents.begin(), contents.end(),
                                     [&](const Key& k) { return isWithin(k.path, *path); });
    // With only "A\B" stored, asking for "A" gives an empty list, while asking for "C" gives
    // nothing.
    if (hasKeyBelow) {
        return std::vector<RegistryValue>{};
    }
    return std::nullopt;
}

bool RegistryStore::setNumber(std::string_view key, std::string_view name, std::uint32_t number) {
    RegistryValue value;
    value.name = name;
    value.type = RegistryType::Number;
    value.number = number;
    return set(key, std::move(value));
}

bool RegistryStore::setString(std::string_view key, std::string_view name, std::string_view text) {
    // The text's length has to be checked here, because set() looks only at the name, the path and
    // the counts.
    if (text.size() > kMaxStringLength) {
        return false;
    }
    RegistryValue value;
    value.name = name;
    value.type = RegistryType::String;
    value.text = text;
    return set(key, std::move(value));
}

// Both setters end here. Until the final write only the local list changes, so an early return
// leaves the file as it was, even after a key was added to the list.
bool RegistryStore::set(std::string_view key, RegistryValue value) {
    const std::optional<std::string> path = normalisedKey(key);
    if (!path || value.name.size() > kMaxValueNameLength) {
        return false;
    }
    Contents contents = load(file_);
    Key* target = findKey(contents, *path);
    if (!target) {
        if (contents.size() >= kMaxKeys) {
            return false;
        }
        // `target` is taken from the new element after the vector has grown, so it stays valid for
        // the rest of the call.
        target = &contents.emplace_back(Key{*path, {}});
    }
    if (RegistryValue* existing = findValue(*target, value.name)) {
        // A replaced value keeps the spelling of its name, as the key does.
        value.name = existing->name;
        *existing = std::move(value);
    } else {
        // The limit applies to new names only; a full key still accepts a replacement.
        if (target->values.size() >= kMaxValuesPerKey) {
            return false;
        }
        target->values.push_back(std::move(value));
    }
    return writeFileAtomically(file_, serialiseRegistryFile(contents));
}

} // namespace platform
