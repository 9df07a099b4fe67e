// A font drawn from one picture, as described by a text ".fnt" file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/geometry.h"

namespace engine {

class Renderer;
class Texture;

class BitmapFont {
public:
    // Shared while in use. Null, and logged once, for a missing or corrupt file.
    static std::shared_ptr<const BitmapFont> load(const std::string& file);

    Size measure(std::u32string_view text) const;
    void draw(Renderer& renderer, const Transform& transform, std::u32string_view text, Point top_left, Color color,
              std::uint8_t opacity) const;

private:
    struct Glyph {
        Rect source;
        Point offset;  // right and down from the pen at the top of the line
        float advance = 0;
    };

    bool parse(std::string_view description, const std::string& folder);
    float advance(char32_t character) const;

    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::shared_ptr<Texture> m_page;
    float m_line_height = 0;
    int m_fallback_size = 0;
    Color m_fallback_color;
};

}  // namespace engine
