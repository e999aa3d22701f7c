// The scrambled definition-file reader over any stored bytes: unscrambled and read, the tree
// written in the scrambled form and read back is the same, and the scrambler gives back what
// it was given.

#include "framework/core/files/Scrambler.h"
#include "fuzz/support/FuzzSupport.h"
#include "tests/support/ConfigTrees.h"

using namespace fuzzsupport;

namespace {

std::string scrambled(std::string bytes) {
    scrambleBuffer(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    prepareDefinitionReading();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stored(asText(data, size));
    const std::string plain = scrambled(stored);
    FUZZ_CHECK(scrambled(plain) == stored, "scrambling twice does not give the bytes back");
    // The top bit of every byte is left as it was.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        FUZZ_CHECK(((plain[i] ^ stored[i]) & 0x80) == 0, "the scrambler changed a top bit");
    }

    Holder<ConfigDocument> first = readDocument(plain);
    const std::string storedAgain = scrambled(first->printToText());
    Holder<ConfigDocument> second = readDocument(scrambled(storedAgain));
    const std::string difference = treeDifference(*first, *second);
    FUZZ_CHECK(difference.empty(), difference);
    return 0;
}
