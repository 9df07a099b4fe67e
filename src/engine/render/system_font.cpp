/*
 * Draws and measures lines of text with one font face. Drawing rasterises a glyph in white on
 * first use at a pixel size, packs it onto a texture page and from then on draws it from there,
 * tinted. Widths come from a separate cache, measured at one large size and scaled. Both paths
 * resize the same face, so each sets the size before asking it anything.
 */
#include "engine/render/system_font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Debian's place for it, and Android's.
constexpr const char* face_files[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                      "/system/fonts/NotoSansCJK-Regular.ttc"};
constexpr int simplified_chinese_face = 2;
constexpr int measuring_size = 500, largest_raster = 256;
constexpr int page_side = 512;
constexpr std::size_t most_pages = 12;
constexpr float baseline_height = 0.22f;

// The inked part of a glyph with a clear border, so that filtering picks up nothing of its neighbours.
Image trimmed(const Image& image, int& left, int& top) {
    left = image.width, top = image.height;
    int right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) >> 24 == 0) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = y;
        }
    }
    if (right < 0) return {};
    // One clear pixel on each side: ink in columns 4 to 9 makes a picture 8 wide, and left then
    // becomes 3.
    Image ink{right - left + 3, bottom - top + 3};
    ink.pixels.assign(static_cast<std::size_t>(ink.width) * ink.height, 0x00ffffff);
    --left, --top;
    for (int y = 1; y + 1 < ink.height; ++y) {
        // The ground is clear white, so OR keeps the glyph's alpha and leaves the colour white for
        // tinting.
        for (int x = 1; x + 1 < ink.width; ++x) ink.pixels[y * ink.width + x] |= image.at(left + x, top + y);
    }
    return ink;
}

}  // namespace

SystemFont& SystemFont::instance() { return shared<SystemFont>(); }

SystemFont::SystemFont() : m_face_size(measuring_size) {
    TTF_Init();
    for (const char* file : face_files) {
        if (!m_face) m_face = TTF_OpenFontIndex(file, measuring_size, simplified_chinese_face);
    }
    if (!m_face) log_error("missing or corrupt font: %s", face_files[0]);
    if (m_face) TTF_SetFontHinting(m_face, TTF_HINTING_LIGHT);
}

SystemFont::~SystemFont() {
    if (m_face) TTF_CloseFont(m_face);
    TTF_Quit();
}

// The 0.01 keeps float error from adding a point: 10 gives 12, 11 gives 14.
float SystemFont::lineHeight(int size) { return std::ceil(static_cast<float>(size) * 1.2f - 0.01f); }

void SystemFont::setFaceSize(int pixels) {
    if (std::exchange(m_face_size, pixels) != pixels) TTF_SetFontSize(m_face, pixels);
}

float SystemFont::advance(char32_t character, int size) {
    if (character < ' ' || !m_face) return 0;
    // Kept per point of size, so one measurement serves all sizes: 450 of 500 pixels is 0.9, or 18
    // at size 20.
    const auto [entry, is_new] = m_advances.try_emplace(character);
    if (is_new) {
        int measured = 0;
        setFaceSize(measuring_size);
        TTF_GlyphMetrics32(m_face, character, nullptr, nullptr, nullptr, nullptr, &measured);
        entry->second = static_cast<float>(measured) / measuring_size;
    }
    return entry->second * static_cast<float>(size);
}

float SystemFont::width(std::u32string_view characters, int size) {
    float total = 0;
    for (const char32_t character : characters) total += advance(character, size);
    return total;
}

void SystemFont::draw(Renderer& renderer, const Transform& transform, std::u32string_view characters, Point corner,
                      int size, Color color, std::uint8_t opacity) {
    if (!m_face || size <= 0 || opacity == 0) return;
    // Pictures already recorded this frame may still use these pages, so the renderer keeps them
    // until its flush.
    if (m_pages.size() > most_pages) {
        for (auto& page : m_pages) renderer.keepForThisFrame(std::move(page));
        forgetGlyphs();
    }
    const float scale = renderer.scale(), points = static_cast<float>(size);
    const int pixels = std::clamp(static_cast<int>(std::lround(points * scale)), 1, largest_raster);
    // True when one raster pixel lands on one screen pixel, y being flipped. A raster at the limit
    // may have been cut down, so it is scaled: size 200 at scale 2 wants 400 and gets 256.
    const bool pixel_for_pixel = transform.upright() && std::abs(transform.a - scale) < 1e-3f &&
                                 std::abs(transform.d + scale) < 1e-3f && pixels < largest_raster;
    const float unit = points / static_cast<float>(pixels);

    Point pen = corner + Point{0, points * baseline_height};
    for (const char32_t character : characters) {
        if (character < ' ') continue;
        if (const Glyph& shape = glyph(character, pixels); shape.page) {
            const Point at = transform.apply(pen);
            // Only the drawn place is rounded to whole pixels, not the pen, so rounding doesn't
            // add up along the line.
            const Transform placed = pixel_for_pixel ? Transform{1, 0, 0, -1, std::round(at.x), std::round(at.y)}
                                                     : transform * Transform{unit, 0, 0, unit, pen.x, pen.y};
            renderer.draw(*shape.page, shape.source, {shape.offset, shape.source.size()}, placed, color, opacity);
        }
        pen.x += advance(character, size);
    }
}

// Glyphs point into the pages, so both go together. pack() then finds no page and starts its
// shelves anew.
void SystemFont::forgetGlyphs() {
    m_glyphs.clear();
    m_pages.clear();
}

const SystemFont::Glyph& SystemFont::glyph(char32_t character, int pixels) {
    // Pixel size above, character below, so each size has its own glyph. Empty results are kept
    // too and aren't tried again.
    const auto [entry, is_new] = m_glyphs.try_emplace(static_cast<std::uint64_t>(pixels) << 32 | character);
    if (is_new) entry->second = rasterise(character, pixels);
    return entry->second;
}

SystemFont::Glyph SystemFont::rasterise(char32_t character, int pixels) {
    setFaceSize(pixels);
    const auto line = to_image(Surface(TTF_RenderGlyph32_Blended(m_face, character, {255, 255, 255, 255})));
    if (!line) return {};
    int left, top, bearing = 0;
    const Image ink = trimmed(*line, left, top);
    if (ink.pixels.empty() || ink.width > page_side || ink.height > page_side) return {};
    TTF_GlyphMetrics32(m_face, character, &bearing, nullptr, nullptr, nullptr, nullptr);
    // A negative bearing moves the picture left of the pen. Upwards, ascent 30, top 8 and height
    // 24 give -2: its lower edge is two pixels below the baseline.
    return pack(ink, {left + std::min(bearing, 0), TTF_FontAscent(m_face) - top - ink.height});
}

SystemFont::Glyph SystemFont::pack(const Image& image, Point offset) {
    // Shelves fill from the left, each as high as its tallest picture. After two pictures 200
    // wide, a third would end at 600, past 512, so it opens the next shelf.
    if (m_shelf_x + image.width > page_side) {
        m_shelf_y += std::exchange(m_shelf_height, 0);
        m_shelf_x = 0;
    }
    if (m_pages.empty() || m_shelf_y + image.height > page_side) {
        Image blank{page_side, page_side, std::vector<std::uint32_t>(std::size_t(page_side) * page_side)};
        m_pages.push_back(std::make_unique<Texture>(std::move(blank)));
        m_shelf_x = m_shelf_y = m_shelf_height = 0;
    }
    m_pages.back()->update(image, m_shelf_x, m_shelf_y);
    const Rect source{m_shelf_x, m_shelf_y, image.width, image.height};
    m_shelf_x += image.width;
    m_shelf_height = std::max(m_shelf_height, image.height);
    return {m_pages.back().get(), source, offset};
}

}  // namespace engine
