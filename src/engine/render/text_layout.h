// A text broken into lines of the system's face. Measures do not depend on the window's size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

struct TextLayout {
    struct Line {
        std::u32string characters;
        float width = 0;
    };

    std::vector<Line> lines;
    float line_height = 0;
    Size size;

    // Breaks at "\n", and where a line would pass `max_width` when that is positive.
    static TextLayout of(const std::string& text, int font_size, float max_width = 0);
};

// The width that TextLayout::of gives a text with no max width, for a text that grows at its end: each byte added
// costs the same, however long the text already is.
class GrowingTextWidth {
public:
    explicit GrowingTextWidth(int font_size) : m_font_size(font_size) {}
    void append(std::string_view bytes);
    void clear() { *this = GrowingTextWidth(m_font_size); }
    float width() const;

private:
    // A character that starts 4 bytes before the end or earlier is what it is, whatever follows it.
    static constexpr std::size_t longest_character = 4;

    struct Lines {
        float last = 0, widest = 0;  // the last line's width so far; the widest line before it, whole pixels
        void add(char32_t character, int font_size);
        float width() const;
    };
    // Decodes one character at `at` into the lines, and answers where the next starts.
    std::size_t add_one(std::size_t at, Lines& lines) const;

    int m_font_size;
    std::string m_text;
    std::size_t m_settled = 0;  // the characters before it are in m_lines
    Lines m_lines;
};

}  // namespace engine
