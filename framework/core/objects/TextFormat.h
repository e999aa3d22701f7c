#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One value for a placeholder of a format text: a number or a text. A text value only refers to
// its characters, so it must outlive the formatting call (a temporary argument does).
class FormatValue {
public:
    FormatValue(int number)
        : number_(number) {}
    FormatValue(std::u16string_view text)
        : text_(text)
        , isText_(true) {}
    FormatValue(const std::u16string& text)
        : text_(text)
        , isText_(true) {}
    FormatValue(const char16_t* text)
        : text_(text)
        , isText_(true) {}

    bool isText() const { return isText_; }
    int number() const { return number_; }
    std::u16string_view text() const { return text_; }

private:
    int number_ = 0;
    std::u16string_view text_;
    bool isText_ = false;
};

// Fills a format text that comes from a data file (a localised text, a label's definition) with
// values, the game's own way instead of printf, so that no text can make the program read
// values it was not given:
// - "%d" and "%i" write the next value in decimal, "%s" writes it as text (a value of the other
//   kind is written as what it is: a number as its digits, a text as the text);
// - "%%" writes one '%';
// - a placeholder with no value left, and every other '%' (a stray one, one at the very end, a
//   width or flag the game does not use), stay in the result as they stand;
// - values left over are ignored.
// The result is cut to at most `maxLength` characters. (A limit given as a text buffer's size
// "including the terminating zero" is one more than `maxLength`.)
std::u16string formatText(std::u16string_view format, std::span<const FormatValue> values,
                          std::size_t maxLength);
std::u16string formatText(std::u16string_view format, std::initializer_list<FormatValue> values,
                          std::size_t maxLength);
