/*
 * Reads a text font description into a glyph table and uses it to measure and draw strings. load()
 * shares fonts by full path and returns one only when parse() has found a page and a line height,
 * which draw() relies on. Characters without a glyph go to the system font, and measure() and
 * draw() both step by advance(), so their widths agree.
 */
#include "engine/render/bitmap_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/system_font.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// A font of every Chinese character in common use holds some thousands, in a few hundred kilobytes; a package's file
// could be far larger, and each glyph is kept.
constexpr std::size_t largest_description = 4 << 20, most_glyphs = 1 << 16;

// Weak pointers, so the table keeps no font alive; an expired entry is filled again by the next
// load.
struct LoadedFonts : std::unordered_map<std::string, std::weak_ptr<const BitmapFont>> {};

// The value of key=value or key="value" in a line.
std::string_view field(std::string_view line, const std::string& key) {
    // The leading space keeps "x" from matching inside "max=". For "id" in "char id=65 x=2" the
    // match is at 4, so 8 characters go and "65" is left.
    const auto start = line.find(' ' + key + '=');
    if (start == line.npos) return {};
    line.remove_prefix(start + key.size() + 2);
    if (line.starts_with('"')) return line.substr(1, line.find('"', 1) - 1);
    return line.substr(0, line.find(' '));
}

// from_chars leaves its target alone on failure, so a missing, malformed or overflowing value
// yields the fallback.
int number(std::string_view line, const std::string& key, int fallback = 0, int base = 10) {
    const auto text = field(line, key);
    std::from_chars(text.data(), text.data() + text.size(), fallback, base);
    return fallback;
}

// 255 leaves a channel as it is; 200 with 128 gives 100.
Color tinted(Color a, Color b) {
    return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
            static_cast<std::uint8_t>(a.b * b.b / 255)};
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& file) {
    if (file.empty()) return nullptr;
    const auto path = FileUtils::instance().fullPath(file);
    auto& loaded = shared<LoadedFonts>()[path];
    if (auto font = loaded.lock()) return font;

    auto font = std::make_shared<BitmapFont>();
    // An unreadable file becomes an empty text, which parse() rejects. The folder keeps its slash:
    // "fonts/a.fnt" gives "fonts/", and a path without one gives an empty folder.
    if (!font->parse(FileUtils::instance().read(path).value_or(""), path.substr(0, path.rfind('/') + 1))) {
        log_error_once("missing or corrupt font: " + file);
        return nullptr;
    }
    loaded = font;
    return font;
}

bool BitmapFont::parse(std::string_view description, const std::string& folder) {
    if (description.size() > largest_description) return false;
    // A last line without a newline is still read: end becomes npos and substr stops at the end of
    // the text.
    for (std::size_t start = 0, end = 0; end != description.npos; start = end + 1) {
        end = description.find('\n', start);
        const auto line = description.substr(start, end - start);
        if (line.starts_with("info ")) {
            const int rgb = number(line, "fallback", 0xffffff, 16);
            m_fallback_color = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                static_cast<std::uint8_t>(rgb)};
            // Negative sizes count by their magnitude. Clamping first keeps abs() away from the
            // lowest int, which has no positive counterpart.
            m_fallback_size = std::abs(std::clamp(number(line, "size"), -512, 512));
        } else if (line.starts_with("common ")) {
            m_line_height = static_cast<float>(std::clamp(number(line, "lineHeight"), 0, 1024));
        } else if (line.starts_with("page ")) {
            m_page = TextureCache::instance().tryLoad(folder + std::string(field(line, "file")));
        } else if (line.starts_with("char ")) {
            const int id = number(line, "id");
            // A repeated id replaces its glyph and is still accepted at the limit; a new one there
            // rejects the whole font.
            if (m_glyphs.size() >= most_glyphs && !m_glyphs.contains(id)) return false;
            m_glyphs[id] = {{number(line, "x"), number(line, "y"), number(line, "width"), number(line, "height")},
                            {number(line, "xoffset"), number(line, "yoffset")},
                            static_cast<float>(number(line, "xadvance"))};
        }
    }
    // Without a size, one is derived from the line height: 40 gives 33.
    if (m_fallback_size == 0) m_fallback_size = static_cast<int>(m_line_height / 1.2f);
    return m_page && m_line_height > 0;
}

float BitmapFont::advance(char32_t character) const {
    const auto glyph = m_glyphs.find(character);
    return glyph != m_glyphs.end() ? glyph->second.advance : SystemFont::instance().advance(character, m_fallback_size);
}

// The width is that of the widest line, rounded up. With advances of 10.5 and a line height of 20,
// "ab\nc" measures 21 by 40. A trailing newline adds a line.
Size BitmapFont::measure(std::u32string_view text) const {
    Size size{0, text.empty() ? 0 : m_line_height};
    float x = 0;
    for (const char32_t character : text) {
        if (character == '\n') size.height += m_line_height;
        x = character == '\n' ? 0 : x + advance(character);
        size.width = std::max(size.width, std::ceil(x));
    }
    return size;
}

void BitmapFont::draw(Renderer& renderer, const Transform& transform, std::u32string_view text, Point top_left,
                      Color color, std::uint8_t opacity) const {
    Point pen = top_left;
    for (const char32_t character : text) {
        if (character == '\n') {
            // y grows upwards, so the next line lies at a smaller y.
            pen = {top_left.x, pen.y - m_line_height};
            continue;
        }
        if (const auto found = m_glyphs.find(character); found != m_glyphs.end()) {
            const Glyph& glyph = found->second;
            // The pen is at the line's top and the corner at the glyph's bottom: pen 100, offset 4
            // and height 12 give 84.
            const Point corner{pen.x + glyph.offset.x, pen.y - glyph.offset.y - glyph.source.height};
            renderer.draw(*m_page, glyph.source, {corner, glyph.source.size()}, transform, color, opacity);
        } else {
            // Centres the system font's line within this one: heights 40 and 30 with the pen at
            // 100 give 65, leaving 5 above and below.
            const Point corner{pen.x, pen.y - (m_line_height + SystemFont::lineHeight(m_fallback_size)) / 2};
            SystemFont::instance().draw(renderer, transform, {&character, 1}, corner, m_fallback_size,
                                        tinted(color, m_fallback_color), opacity);
        }
        pen.x += advance(character);
    }
}

}  // namespace engine
