// The definition-file reader over any text: what it reads, written and read again, is the same
// tree, and writing that again prints the same text. Text nested beyond the bound is refused
// whole.

#include "fuzz/support/FuzzSupport.h"
#include "tests/support/ConfigTrees.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    prepareDefinitionReading();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = asText(data, size);
    Holder<ConfigDocument> first = readDocument(text);
    if (xmlNestingDepth(text, ConfigDocument::kMaxNestingDepth) >
        ConfigDocument::kMaxNestingDepth) {
        FUZZ_CHECK(first->childCount() == 0 && !first->loadedCleanly(),
                   "text nested too deep was read");
        return 0;
    }
    const std::string printed = first->printToText();
    Holder<ConfigDocument> second = readDocument(printed);
    FUZZ_CHECK(second->loadedCleanly(), "the written form does not parse:\n" + printed);
    const std::string difference = treeDifference(*first, *second);
    FUZZ_CHECK(difference.empty(), difference + "\n" + printed);
    FUZZ_CHECK(second->printToText() == printed, "printed differently the second time");
    return 0;
}
