#pragma once

#include <string>
#include <string_view>

// Conversions between the game's narrow text (ids, type words, file contents, all Latin-1)
// and its wide text (16-bit characters), and the number readers of the value tree. None of
// them depends on the process locale: numbers always read and print the C way.

// Each byte becomes one character by sign extension: 0x00-0x7F stay, 0x80-0xFF become
// 0xFF80-0xFFFF. Stored files rely on this exact mapping.
std::u16string narrowToWide(std::string_view narrow);

// Each character becomes its low byte, so narrowToWide followed by wideToNarrow gives the
// narrow text back unchanged.
std::string wideToNarrow(std::u16string_view wide);

// The decimal text of `value` ("-12").
std::u16string intToWide(int value);

// A leading integer in decimal: white space, an optional sign, then digits; reading stops at
// the first other character. 0 when no digit comes; a number beyond the range of int gives
// INT_MAX or INT_MIN.
int parseDecimalInt(std::u16string_view text);

// Hexadecimal digits after optional white space and an optional "0x"; reading stops at the
// first other character. 0 when no digit comes; values above 0xFFFFFFFF stay at 0xFFFFFFFF.
// The result is the bit pattern, so "FF000000" gives a negative int.
int parseHexInt(std::u16string_view text);

// A leading floating-point number (white space, sign, digits, fraction, exponent); 0.0 when
// the text does not start with one. Too large a number gives plus or minus infinity.
double parseDouble(std::u16string_view text);
