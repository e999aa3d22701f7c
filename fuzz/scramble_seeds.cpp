// Writes scrambled copies of definition files, as the game stores them in the scrambled
// modes: the seeds of the scrambled reader's target. Arguments: the output folder, then files.

#include "framework/core/files/Scrambler.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        scrambleBuffer(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
        const std::filesystem::path name = std::filesystem::path(argv[i]).filename();
        std::ofstream(folder / (name.string() + ".!"), std::ios::binary) << bytes;
    }
    return 0;
}
