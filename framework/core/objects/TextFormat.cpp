#include "framework/core/objects/TextFormat.h"

#include "framework/core/objects/TextConversion.h"

namespace {

void appendValue(std::u16string& out, const FormatValue& value) {
    if (value.isText()) {
        out += value.text();
    } else {
        out += intToWide(value.number());
    }
}

bool isPlaceholder(char16_t c) {
    return c == u'd' || c == u'i' || c == u's';
}

} // namespace

std::u16string formatText(std::u16string_view format, std::span<const FormatValue> values,
                          std::size_t maxLength) {
    std::u16string out;
    std::size_t nextValue = 0;
    std::size_t position = 0;
    // Stops as soon as the limit is reached, so a long text value costs no more than the limit.
    while (position < format.size() && out.size() < maxLength) {
        const char16_t c = format[position];
        const char16_t following = position + 1 < format.size() ? format[position + 1] : u'\0';
        if (c != u'%') {
            out += c;
            position += 1;
        } else if (following == u'%') {
            out += u'%';
            position += 2;
        } else if (isPlaceholder(following) && nextValue < values.size()) {
            appendValue(out, values[nextValue++]);
            position += 2;
        } else {
            out += c; // kept as it stands; the character after it is copied on its own turn
            position += 1;
        }
    }
    if (out.size() > maxLength) {
        out.resize(maxLength);
    }
    return out;
}

std::u16string formatText(std::u16string_view format, std::initializer_list<FormatValue> values,
                          std::size_t maxLength) {
    return formatText(format, std::span<const FormatValue>(values.begin(), values.size()),
                      maxLength);
}
