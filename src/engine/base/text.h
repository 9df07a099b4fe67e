// Formatting and UTF-8.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
std::string format_list(const char* pattern, va_list args);

// Each byte that is not part of a valid sequence becomes U+FFFD, and `valid` false.
std::u32string decode_utf8(std::string_view text, bool* valid = nullptr);
// The length of the valid sequence that starts a text that is not empty, or 0; it looks at no more than 4 bytes.
std::size_t decode_utf8_character(std::string_view text, char32_t& character);
std::string encode_utf8(std::u32string_view characters);

}  // namespace engine
