// Runs a fuzz target over files and folders of inputs without the fuzzing engine, so the test
// command keeps every target building and passing on its seeds and its regression inputs.
//
//   fuzz_replay <target> <file or folder>...

#include "fuzz/support/ReplayTargets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void collect(const std::filesystem::path& path, std::vector<std::filesystem::path>& inputs) {
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    } else if (std::filesystem::is_regular_file(path)) {
        inputs.push_back(path);
    }
}

} // namespace

int main(int argc, char** argv) {
    const ReplayTarget* target = nullptr;
    for (const ReplayTarget& candidate : kReplayTargets) {
        if (argc > 1 && std::string(argv[1]) == candidate.name) {
            target = &candidate;
        }
    }
    if (!target) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...; the targets:\n", argv[0]);
        for (const ReplayTarget& candidate : kReplayTargets) {
            std::fprintf(stderr, "  %s\n", candidate.name);
        }
        return 2;
    }
    target->initialize(&argc, &argv);
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        collect(argv[i], inputs);
    }
    std::sort(inputs.begin(), inputs.end());
    for (const std::filesystem::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
        // A copy of its own, so reading past the end is caught as the engine would catch it.
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
        target->testOneInput(copy.data(), copy.size());
    }
    std::printf("%s: %zu inputs passed\n", target->name, inputs.size());
    return inputs.empty() ? 1 : 0;
}
