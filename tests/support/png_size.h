// Looking into a picture that was handed to the host.
#pragma once

#include <string>
#include <utility>

namespace test {

// Width and height; zeros for bytes that are not a PNG file.
inline std::pair<int, int> png_size(const std::string& bytes) {
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG")) return {};
    const auto byte = [&](int at) { return static_cast<unsigned char>(bytes[at]); };
    return {byte(18) << 8 | byte(19), byte(22) << 8 | byte(23)};
}

}  // namespace test
