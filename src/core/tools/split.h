// Takes a command such as "verb:first|second" apart, one separator at a time.
#pragma once

#include <string>
#include <utility>

namespace hall {

// What stands before and after the first separator. Without one, the second text is empty.
inline std::pair<std::string, std::string> split_at(const std::string& text, char separator) {
    const auto at = text.find(separator);
    return {text.substr(0, at), at == text.npos ? std::string() : text.substr(at + 1)};
}

}  // namespace hall
