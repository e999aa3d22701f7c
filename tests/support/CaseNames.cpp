/*
 * Builds a test name in one pass over a description, with wordStart remembering that a separator
 * was passed and the next letter needs a capital.
 */
#include "tests/support/CaseNames.h"

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string caseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < description.size(); ++i) {
        const char c = description[i];
        // The size check guards the look-ahead. The hyphen in "re-cut" has no digit after it and
        // just ends the word, giving "ReCut".
        if (c == '-' && i + 1 < description.size() && isDigit(description[i + 1])) {
            name += "Minus";
            wordStart = false;
        } else if (c == '\'') {
            // "the screen's size" keeps its words: "TheScreensSize".
        } else if (!isLetterOrDigit(c)) {
            wordStart = true;
        } else {
            name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            wordStart = false;
        }
    }
    return name;
}
