/*
 * Checks formatText, which puts values into the placeholders of a UTF-16 format in order and cuts
 * the result to a given length.
 */
#include "framework/core/objects/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct FormatCase {
    const char* what;
    std::u16string format;
    std::vector<FormatValue> values;
    // Counts the UTF-16 units of the finished text, fixed characters and filled-in values
    // together.
    std::size_t maxLength;
    std::u16string expected;
};

TEST(TextFormat, FillsPlaceholdersAndNeverReadsPastTheValues) {
    const std::u16string name = u"Anna";
    // With a limit of 8, "Level " uses 6 units and leaves two digits of 12345, hence "Level 12".
    // An unsupported conversion such as %x is copied and uses up no value, so the 9 goes to the
    // later %d.
    const FormatCase cases[] = {
        {"one number", u"Level %d", {3}, 10, u"Level 3"},
        {"%i like %d, signs kept", u"%i and %d", {-12, 0}, 100, u"-12 and 0"},
        {"the extremes of int", u"%d %d", {INT_MIN, INT_MAX}, 100, u"-2147483648 2147483647"},
        {"the finished time", u"in %d%d:%d%d.", {1, 2, 3, 4}, 100, u"in 12:34."},
        {"a name", u"Welcome, %s!", {name}, 149, u"Welcome, Anna!"},
        {"an escaped percent", u"100%%", {}, 100, u"100%"},
        {"an escaped percent before d", u"%%d", {5}, 100, u"%d"},
        {"too few values", u"Page %d of %d", {2}, 100, u"Page 2 of %d"},
        {"no values at all", u"%s: %d", {}, 100, u"%s: %d"},
        {"a stray percent at the end", u"50%", {7}, 100, u"50%"},
        {"a lone percent", u"%", {}, 100, u"%"},
        {"unsupported conversions stay", u"%x %5d %d", {9}, 100, u"%x %5d 9"},
        {"values left over are ignored", u"%d", {1, 2}, 100, u"1"},
        {"a number for %s", u"[%s]", {42}, 100, u"[42]"},
        {"a text for %d", u"[%d]", {u"x"}, 100, u"[x]"},
        {"characters beyond ASCII kept", u"\xFFE9t\xFFE9 %d", {1}, 100, u"\xFFE9t\xFFE9 1"},
        {"an empty format", u"", {1}, 100, u""},
        {"cut inside the text", u"Pieces: %d\n", {108}, 8, u"Pieces: "},
        {"cut inside a value", u"Welcome, %s!", {u"Bartholomew"}, 12, u"Welcome, Bar"},
        {"cut inside a number", u"Level %d", {12345}, 8, u"Level 12"},
        {"a limit of nothing", u"Level %d", {1}, 0, u""},
        {"exactly the limit", u"ab%d", {1}, 3, u"ab1"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatText(c.format, c.values, c.maxLength), c.expected) << c.what;
    }
}

TEST(TextFormat, ALongTextValueIsCutToTheLimit) {
    const std::u16string longName(100000, u'n');
    const std::u16string result = formatText(u"Hello %s and more", {longName}, 149);
    // "Hello " takes 6 units, so 143 of the 100000 letters fit and the text after the placeholder
    // is lost.
    EXPECT_EQ(result.size(), 149u);
    EXPECT_EQ(result.substr(0, 7), u"Hello n");
}

} // namespace
