#pragma once

#include <ctime>
#include <string>

// `time` as the C library's wide asctime writes it, with English names whatever the locale:
// weekday, month, the day of the month as two digits, hh:mm:ss, the year, each set apart by a
// blank, then a line feed: "Tue Mar 05 07:08:09 2024\n", 25 characters for a four-digit year.
// A weekday or month out of range shows as "???".
std::u16string asctimeText(const std::tm& time);

// The local time now in that form.
std::u16string localTimeNowText();
