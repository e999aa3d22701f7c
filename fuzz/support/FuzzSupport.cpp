#include "fuzz/support/FuzzSupport.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/CoreClasses.h"
#include "game/shell/ShellClasses.h"
#include "platform/files/Paths.h"
#include "platform/system/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzzsupport {

void fail(const char* file, int line, const char* condition, const std::string& message) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", file, line, condition,
                 message.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string shippedDataFolder() {
    return JIGSAW_FUZZ_DATA_DIR;
}

void prepareFolders() {
    if (!std::getenv(platform::kUserFolderVariable)) {
        // Memory-backed where the system has it: the targets that must go through files
        // write one or two per input.
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/jigsaw-fuzz-XXXXXX";
        if (const char* made = ::mkdtemp(pattern.data())) {
            ::setenv(platform::kUserFolderVariable, made, 1);
            // Gone again when the program ends normally, as the test command's replays do;
            // kept with its strings out of the static clean-up, which may run first.
            static const auto* const scratch = new std::filesystem::path(made);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(*scratch, ignored);
            });
        }
    }
    if (!std::getenv(platform::kDataFolderVariable)) {
        ::setenv(platform::kDataFolderVariable, shippedDataFolder().c_str(), 1);
    }
    // What the game logs of the damage it meets is the normal case here, once an input: kept
    // out of the engine's output and its time.
    if (!std::getenv("JIGSAW_FUZZ_LOG")) {
        platform::setLogSink([](std::string_view) {});
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

std::string useScratchDataFolder() {
    const std::filesystem::path folder = platform::userFolder() / "data";
    std::filesystem::create_directories(folder);
    ::setenv(platform::kDataFolderVariable, folder.c_str(), 1);
    return folder.string();
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        fail(__FILE__, __LINE__, "file", "cannot write " + path);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string readBytes(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        std::size_t read;
        while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            bytes.append(chunk, read);
        }
        std::fclose(file);
    }
    return bytes;
}

Holder<ConfigDocument> readDocument(std::string_view xml) {
    Holder<ConfigDocument> document(new ConfigDocument());
    document->loadFromText(xml);
    return document;
}

void storeSetupTemplates() {
    // Read twice, as a reload of the definitions does: the second reading finds the first
    // one's templates, so a template that names itself holds itself once.
    const char* templates = R"(<root>
        <Node id="LOOK" font="FONTTEXT" section="preloading" colour="#ff0000"/>
        <Node id="SELF" x="1"><Node id="inner" setup="SELF" y="2"/></Node>
    </root>)";
    for (int i = 0; i < 2; ++i) {
        readDocument(templates)->instantiateChildren();
    }
}

void prepareDefinitionReading() {
    ClassRegistry::create();
    registerCoreClasses();
    PropertyStore::create();
    storeSetupTemplates();
}

void registerEveryClass() {
    // The game's own one registration of every layer, so the targets make whatever classes
    // any layer registers, now or later, without being changed.
    registerAllClasses();
}

} // namespace fuzzsupport
