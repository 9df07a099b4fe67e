// The one face, with Chinese. Glyphs are measured at any size but drawn for the display's pixels, so they stay sharp.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

struct _TTF_Font;

namespace engine {

class Renderer;
class Texture;

class SystemFont {
public:
    static SystemFont& instance();
    SystemFont();
    ~SystemFont();

    static float lineHeight(int size);
    float advance(char32_t character, int size);
    float width(std::u32string_view characters, int size);
    // `corner` is the lower left of the line.
    void draw(Renderer& renderer, const Transform& transform, std::u32string_view characters, Point corner, int size,
              Color color, std::uint8_t opacity);
    void forgetGlyphs();

private:
    struct Glyph {
        const Texture* page = nullptr;  // null for a blank
        Rect source;
        Point offset;  // of its lower left from the pen on the baseline, in pixels
    };

    void setFaceSize(int pixels);
    const Glyph& glyph(char32_t character, int pixels);
    Glyph rasterise(char32_t character, int pixels);
    Glyph pack(const Image& image, Point offset);

    _TTF_Font* m_face = nullptr;
    int m_face_size = 0;
    std::unordered_map<char32_t, float> m_advances;  // at size 1
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::vector<std::unique_ptr<Texture>> m_pages;
    int m_shelf_x = 0, m_shelf_y = 0, m_shelf_height = 0;
};

}  // namespace engine
