/*
 * Formats printf-style text and converts between UTF-8 and UTF-32. Both decoding functions rest on
 * decode_one, which judges a single sequence and reports length 0 for a bad one; decode_utf8 turns
 * that into U+FFFD and moves on by one byte, so it always advances. Encoding checks nothing: a
 * surrogate passes through as three bytes.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace engine {

namespace {

// The length of the sequence that starts `text`, or 0 when it is not a valid one.
std::size_t decode_one(std::string_view text, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text[0]);
    character = lead;
    if (lead < 0x80) return 1;
    // The leading one bits give the length: 0xe2 is 11100010, so three bytes. A stray continuation
    // byte counts 1 and is refused.
    const std::size_t length = std::countl_one(lead);
    if (length < 2 || length > 4 || length > text.size()) return 0;
    character = lead & (0x7f >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xc0) != 0x80) return 0;
        character = character << 6 | (next & 0x3f);
    }
    // Indexed by length, this refuses overlong forms: 0xc0 0xaf decodes to 0x2f, below 0x80.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xd800 && character <= 0xdfff;
    return character < smallest[length] || character > 0x10ffff || surrogate ? 0 : length;
}

}  // namespace

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    auto text = format_list(pattern, args);
    va_end(args);
    return text;
}

std::string format_list(const char* pattern, va_list args) {
    if (!pattern) return {};
    // Measuring uses up a va_list, so it runs on a copy and leaves `args` for the writing pass.
    va_list measured;
    va_copy(measured, args);
    std::string text(std::max(0, std::vsnprintf(nullptr, 0, pattern, measured)), '\0');
    va_end(measured);
    std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    return text;
}

std::size_t decode_utf8_character(std::string_view text, char32_t& character) { return decode_one(text, character); }

std::u32string decode_utf8(std::string_view text, bool* valid) {
    if (valid) *valid = true;
    std::u32string characters;
    while (!text.empty()) {
        char32_t character;
        const auto length = decode_one(text, character);
        if (length == 0 && valid) *valid = false;
        characters += length ? character : U'\ufffd';
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return characters;
}

std::string encode_utf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t c : characters) {
        const int tail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        // For U+20AC the tail is 2: the marker is 0xe0 and the top bits are 2, giving 0xe2.
        text += static_cast<char>(tail == 0 ? c : (0xff80 >> tail & 0xff) | c >> 6 * tail);
        for (int i = tail - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> 6 * i & 0x3f));
    }
    return text;
}

}  // namespace engine
