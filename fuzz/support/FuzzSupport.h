#pragma once

// What every fuzz target shares: checks that end the run with a message, scratch folders in
// memory, the game's data folder, and reading definition text into a document.

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/objects/Holder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A property of the target that does not hold: the input found a fault.
#define FUZZ_CHECK(condition, message)                                                             \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::fuzzsupport::fail(__FILE__, __LINE__, #condition, (message));                        \
        }                                                                                          \
    } while (false)

namespace fuzzsupport {

[[noreturn]] void fail(const char* file, int line, const char* condition,
                       const std::string& message);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Points the user folder at a fresh folder in memory (unless one was given) and the data
// folder at the game's data (unless one was given), and silences the game's log unless
// JIGSAW_FUZZ_LOG is set. Every target calls it once, first.
void prepareFolders();

// Moves the data folder to a fresh folder in memory, for targets that give the game's readers
// a data file per input; returns it.
std::string useScratchDataFolder();

// The game's shipped data folder.
std::string shippedDataFolder();

// A whole file written, and read (empty when it cannot be).
void writeBytes(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);

// A new document read from `xml`.
Holder<ConfigDocument> readDocument(std::string_view xml);

// Stores the node templates that the shipped dialogs name through "setup", and one that
// names itself, so that readers see templates as the game does.
void storeSetupTemplates();

// The class registry with the core classes and the property store with the templates: what
// reading definition files needs.
void prepareDefinitionReading();

// Registers the classes of every layer, as start-up does.
void registerEveryClass();

} // namespace fuzzsupport
