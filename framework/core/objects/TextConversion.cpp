/*
 * Converts text between 8-bit and 16-bit characters and reads numbers from the front of a text.
 * The integer readers share one course: skip blanks, take an optional sign or prefix, then gather
 * digits in a 64-bit value that is clamped at each step. The floating-point reader copies the
 * ASCII start of the text into a narrow string and leaves the parsing to the C library under a
 * fixed locale. That locale is the only state kept between calls.
 */
#include "framework/core/objects/TextConversion.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The space and the codes 0x09 to 0x0D, tab to carriage return. Wider Unicode spaces do not count,
// so they end the skipping.
bool isBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

std::size_t skipBlanks(std::u16string_view text, std::size_t position = 0) {
    while (position < text.size() && isBlank(text[position])) {
        ++position;
    }
    return position;
}

// -1 tells the callers that the digits have ended; 'b' and 'B' both give 11.
int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// The C locale, made once: strtod_l reads with it whatever locale the process runs in.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::u16string narrowToWide(std::string_view narrow) {
    std::u16string wide;
    wide.reserve(narrow.size());
    for (char byte : narrow) {
        // Through a signed 8-bit type: plain char is unsigned on some machines.
        const auto extended = static_cast<std::int16_t>(static_cast<std::int8_t>(byte));
        wide.push_back(static_cast<char16_t>(extended));
    }
    return wide;
}

std::string wideToNarrow(std::u16string_view wide) {
    std::string narrow;
    narrow.reserve(wide.size());
    for (char16_t c : wide) {
        narrow.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
    }
    return narrow;
}

std::u16string intToWide(int value) {
    // The longest result, "-2147483648", has 11 characters. to_chars writes no terminating zero,
    // so the length comes from result.ptr.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return narrowToWide(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

int parseDecimalInt(std::u16string_view text) {
    std::size_t position = skipBlanks(text);
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    // Accumulated as a magnitude in 64 bits, saturating just past the range of int.
    constexpr std::int64_t kLimit = std::int64_t{INT_MAX} + 1;
    std::int64_t magnitude = 0;
    for (; position < text.size() && text[position] >= u'0' && text[position] <= u'9'; ++position) {
        // Clamping at every digit keeps the product within 2147483648 * 10 + 9, far inside 64
        // bits. "99999999999" ends at 2147483648, which gives INT_MIN after a minus sign and
        // INT_MAX otherwise.
        magnitude = std::min(magnitude * 10 + (text[position] - u'0'), kLimit);
    }
    if (negative) {
        return static_cast<int>(-magnitude);
    }
    return static_cast<int>(std::min<std::int64_t>(magnitude, INT_MAX));
}

int parseHexInt(std::u16string_view text) {
    std::size_t position = skipBlanks(text);
    const std::u16string_view prefix = text.substr(position, 2);
    // The prefix is skipped only when a hex digit follows it: "0x1F" gives 31, while "0xg" reads
    // just the 0 and stops at the x.
    if ((prefix == u"0x" || prefix == u"0X") && position + 2 < text.size() &&
        hexDigitValue(text[position + 2]) >= 0) {
        position += 2;
    }
    std::uint64_t value = 0;
    for (; position < text.size(); ++position) {
        const int digit = hexDigitValue(text[position]);
        if (digit < 0) {
            break;
        }
        value = std::min<std::uint64_t>(value * 16 + static_cast<unsigned>(digit), 0xFFFFFFFFu);
    }
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

double parseDouble(std::u16string_view text) {
    // Only ASCII can belong to a number; anything else ends it, so a wide character cannot
    // pass for a digit through its low byte.
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text) {
        if (c == 0 || c > 0x7F) {
            break;
        }
        narrow.push_back(static_cast<char>(c));
    }
    char* end = nullptr;
    const double value = strtod_l(narrow.c_str(), &end, cLocale());
    // strtod_l leaves end at the start of the text when it finds no number there.
    return end == narrow.c_str() ? 0.0 : value;
}
