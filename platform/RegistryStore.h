#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The two kinds of value the game keeps: 32-bit numbers and narrow strings.
enum class RegistryType : std::uint8_t { Number = 1, String = 2 };

struct RegistryValue {
    std::string name;
    RegistryType type = RegistryType::Number;
    std::uint32_t number = 0;
    std::string text;

    bool operator==(const RegistryValue&) const = default;
};

// One key of the store's file: its path in the stored form and its values in order.
struct RegistryKey {
    std::string path;
    std::vector<RegistryValue> values;

    bool operator==(const RegistryKey&) const = default;
};

// The store's file, both ways. Reading checks every length against what is left and against
// the store's bounds, and answers nothing for a file that is damaged in any way (a key path
// not in its stored form, a name twice, bytes left over); writing a file read gives it back
// byte for byte.
std::optional<std::vector<RegistryKey>> parseRegistryFile(std::string_view bytes);
std::string serialiseRegistryFile(const std::vector<RegistryKey>& keys);

// A small store of named values grouped under key paths, where the game keeps its settings and
// the places of the files it shares with other programs.
//
// Key paths are separated by '\'; empty parts are ignored, so "A\B\" and "A\B" are one key.
// Keys and value names are compared without regard to letter case (the game spells one key in
// two ways), and keep the spelling they were created with. A key holds its values in the order
// they were first set; setting a value creates its key.
//
// The store is one file in the user folder. Every call reads the file afresh and every change
// writes it whole, atomically, so two parts of the game that each hold a store never undo each
// other's changes. A file that cannot be read, or is damaged, reads as an empty store.
class RegistryStore {
public:
    static constexpr const char* kFileName = "registry.dat";

    // Upper bounds on what the store keeps; a file beyond them is treated as damaged, and a
    // change beyond them is refused.
    static constexpr std::size_t kMaxKeyPathLength = 1024;
    static constexpr std::size_t kMaxKeyPartLength = 255;
    static constexpr std::size_t kMaxValueNameLength = 1024;
    static constexpr std::size_t kMaxStringLength = 65536;
    static constexpr std::size_t kMaxKeys = 4096;
    static constexpr std::size_t kMaxValuesPerKey = 4096;

    // The store in the user folder, as that folder is at construction.
    RegistryStore();
    explicit RegistryStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // The values of a key in their order; nothing when the key does not exist. A key exists
    // once a value was set in it or in a key below it.
    std::optional<std::vector<RegistryValue>> values(std::string_view key) const;

    // Set (create or replace) one value. False when the name or text is too long or the file
    // cannot be written; the stored file is then unchanged.
    bool setNumber(std::string_view key, std::string_view name, std::uint32_t number);
    bool setString(std::string_view key, std::string_view name, std::string_view text);

private:
    bool set(std::string_view key, RegistryValue value);

    std::filesystem::path file_;
};

} // namespace platform
