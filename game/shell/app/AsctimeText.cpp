/*
 * Builds asctime-style text from a tm by formatting into a char buffer and widening it to UTF-16
 * one character at a time.
 */
#include "game/shell/app/AsctimeText.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N>
const char* nameAt(const std::array<const char*, N>& names, int index) {
    // The index comes straight from the tm, so it is checked before it reaches the array.
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)]
                                                     : "???";
}

} // namespace

std::u16string asctimeText(const std::tm& time) {
    // Only digits and the fixed English names go in: no locale is asked.
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900: 2 and 124 give "Mar" and 2024.
    const int length =
        std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d\n",
                      nameAt(kWeekdays, time.tm_wday), nameAt(kMonths, time.tm_mon), time.tm_mday,
                      time.tm_hour, time.tm_min, time.tm_sec, time.tm_year + 1900);
    std::u16string result;
    // snprintf returns the untruncated length, so the copy stops at 63 characters; a negative
    // result copies nothing.
    for (int i = 0; i < length && i < static_cast<int>(sizeof text) - 1; ++i) {
        result += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    }
    return result;
}

std::u16string localTimeNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return asctimeText(local);
}
