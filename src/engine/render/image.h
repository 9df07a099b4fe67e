// Pixels in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, the top row first

    static std::optional<Image> load(const std::string& path);
    // From the bytes of a PNG or JPEG file. Any thread.
    static std::optional<Image> decode(std::string_view bytes);
    // What the header of such a file says; none when it is no such file, or too large a picture.
    static std::optional<Size> sizeOf(std::string_view bytes);
    // JPEG for ".jpg", else PNG.
    bool save(const std::string& path) const;

    std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

}  // namespace engine
