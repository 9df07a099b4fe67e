// Pixels in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, the top row first

    static std::optional<Image> load(const std::string& path);
    // JPEG for ".jpg", else PNG.
    bool save(const std::string& path) const;

    std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

}  // namespace engine
