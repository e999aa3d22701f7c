// Typed-text decoding over any bytes: the decoder gives exactly the characters a strict
// UTF-8 reading gives, skipping what is not a character, and the translator posts one
// character message for each of them that the game can take (up to 255) and nothing else.

#include "fuzz/support/FuzzSupport.h"
#include "platform/InputTranslator.h"

#include <SDL.h>

#include <cstring>

using namespace fuzzsupport;

namespace {

// A plain reading of UTF-8 from its definition: a lead byte gives the length, every further
// byte must be a continuation, and the value must need that length, lie outside the
// surrogates and not pass U+10FFFF. A byte that starts no character is skipped alone.
std::u32string strictDecode(std::string_view bytes) {
    std::u32string out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        if (length == 0 || at + length > bytes.size()) {
            ++at;
            continue;
        }
        char32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            valid = valid && (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && value >= least[length] && value <= 0x10FFFF &&
                (value < 0xD800 || value > 0xDFFF);
        if (!valid) {
            ++at;
            continue;
        }
        out += value;
        at += length;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = asText(data, size);
    const std::u32string decoded = platform::decodeUtf8(bytes);
    FUZZ_CHECK(decoded == strictDecode(bytes), "the decoder disagrees with a strict reading");

    // A text event carries at most its buffer's worth, ended by a zero.
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    const std::size_t carried = std::min(bytes.size(), sizeof event.text.text - 1);
    std::memcpy(event.text.text, bytes.data(), carried);
    const std::string_view sent(event.text.text, std::strlen(event.text.text));

    platform::MessageQueue queue;
    platform::InputTranslator translator;
    translator.translate(event, queue);
    std::u32string expected;
    for (char32_t c : strictDecode(sent)) {
        if (c <= 0xFF) {
            expected += c;
        }
    }
    std::u32string posted;
    platform::Message message;
    while (queue.peek(message)) {
        FUZZ_CHECK(message.message == platform::WM_CHAR, "typing posted another message");
        posted += static_cast<char32_t>(message.wParam);
    }
    FUZZ_CHECK(posted == expected, "the characters posted are not the ones typed");
    return 0;
}
