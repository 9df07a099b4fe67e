/*
 * Paints a set of characters one by one, packs them in rows on a single page and describes where
 * each lies. write_font sends each character through the same painter as any picture, so a glyph
 * can have several layers and effects. Position and description are settled in one pass; the
 * header is composed after it, because it states the final height of the page.
 */
#include "font.h"

#include <glib.h>

#include <cmath>
#include <set>
#include <sstream>

#include "painter.h"
#include "shapes.h"

namespace skin {
namespace {

constexpr int page_width = 512, gap = 2;
constexpr const char* always_present = "0123456789+-.,:/% ";

std::set<gunichar> characters_of(const std::string& text) {
    // Must come first, as the GLib calls below expect valid UTF-8.
    if (!g_utf8_validate(text.c_str(), -1, nullptr)) throw Error("the characters are not UTF-8");
    // The set drops duplicates and puts the characters in the order of their code points.
    std::set<gunichar> characters;
    for (const char* at = text.c_str(); *at; at = g_utf8_next_char(at)) characters.insert(g_utf8_get_char(at));
    return characters;
}

std::string to_utf8(gunichar character) {
    // GLib writes at most six bytes and no closing zero, so the string is built with an explicit
    // length.
    char bytes[6];
    return {bytes, static_cast<size_t>(g_unichar_to_utf8(character, bytes))};
}

}  // namespace

Image write_font(const Table& table, Entry entry, const std::string& path) {
    auto& first = entry.layers.front();
    const auto characters = characters_of(first.take("text") + always_present);
    const auto fallback = first.take("fallback");
    // Doubling a rounded half keeps the line height even, so its middle is a whole pixel: size 20
    // gives 12 and then 24.
    const int size = std::lround(Box{}.number(entry.size)), line_height = 2 * std::lround(size * 0.62);
    const double tracking = Box{}.number(first.take("tracking", "1"));
    // The wide cell leaves room round the character for outlines and shadows.
    const int cell = 4 * size;

    // The height is an estimate, from which only the used rows are kept at the end.
    Image page(page_width, static_cast<int>(characters.size()) * 2 * size);
    std::ostringstream glyphs;
    int x = gap, y = gap, bottom = gap;
    for (const auto character : characters) {
        const auto text = to_utf8(character);
        for (auto& layer : entry.layers) {
            // Overwrites the character of the previous round in each layer, so the layers stack up
            // to one glyph.
            layer.options["text"] = text;
            layer.options["font"] = entry.size;
        }
        const auto drawn = paint_picture(table, entry.layers, {1.0 * cell, 1.0 * cell});
        const auto ink = drawn.inked_area();
        // A full row continues below the lowest glyph so far. A character without ink takes up
        // only the gap, yet still gets its line with an advance.
        if (x + ink.width + gap > page_width) {
            x = gap;
            y = bottom;
        }
        page.paint(drawn.copy(ink), x, y);
        const int advance = std::lround(text_advance(text, size) + tracking);
        // Offsets count from the advance box centred in the cell. With size 20, an advance of 11
        // and ink at 36,32 in the cell of 80, they are 36 - 34 = 2 and 32 - 28 = 4.
        glyphs << "char id=" << character << " x=" << x << " y=" << y << " width=" << ink.width
               << " height=" << ink.height << " xoffset=" << ink.x - (cell - advance) / 2
               << " yoffset=" << ink.y - (cell - line_height) / 2 << " xadvance=" << advance << " page=0\n";
        x += ink.width + gap;
        bottom = std::max(bottom, y + ink.height + gap);
    }

    const auto page_path = path.substr(0, path.rfind('.')) + "_glyphs.png";
    std::ostringstream head;
    const int half_line = line_height / 2;
    head << "info size=" << size << (fallback.empty() ? "" : " fallback=" + fallback) << "\n"
         << "common lineHeight=" << line_height << " base=" << std::lround(half_line + size * 0.38)
         << " scaleW=" << page_width << " scaleH=" << bottom << " pages=1\n"
         << "page id=0 file=\"" << page_path.substr(page_path.rfind('/') + 1) << "\"\n"
         << "chars count=" << characters.size() << "\n";
    write_file(path, head.str() + glyphs.str());
    auto used = page.copy({0, 0, page_width, bottom});
    used.save(page_path);
    return used;
}

}  // namespace skin
