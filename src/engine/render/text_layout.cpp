#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/system_font.h"

namespace engine {

namespace {

bool is_wide(char32_t character) { return character >= 0x2e80; }

// A line's width in whole pixels, as a layout gives it.
float whole_width(float width) { return std::ceil(width - 0.01f); }

// Latin words stay whole, and no line starts with closing punctuation.
bool may_break_between(char32_t before, char32_t after) {
    constexpr std::u32string_view closing = U"，。、！？；：）》」”,.!?;:) ";
    return closing.find(after) == closing.npos && (before == ' ' || is_wide(before) || is_wide(after));
}

// How many characters go on the first line: at least one.
std::size_t first_line_length(std::u32string_view text, int font_size, float max_width) {
    std::size_t last_break = 0;
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && may_break_between(text[i - 1], text[i])) last_break = i;
        width += SystemFont::instance().advance(text[i], font_size);
        if (i > 0 && text[i] != ' ' && width > max_width + 0.01f) return last_break ? last_break : i;
    }
    return text.size();
}

}  // namespace

TextLayout TextLayout::of(const std::string& text, int font_size, float max_width) {
    TextLayout layout{.line_height = SystemFont::lineHeight(font_size)};
    bool valid = true;
    const auto characters = decode_utf8(text, &valid);
    // What a player or a server sent may be anything, so this is no error of ours; nor is the text fit for the log.
    if (!valid) log_info("a text is not valid UTF-8");
    if (characters.empty() || font_size <= 0) return layout;

    for (std::size_t start = 0, end = 0; end != characters.npos; start = end + 1) {
        end = characters.find('\n', start);
        auto paragraph = std::u32string_view(characters).substr(start, end - start);
        do {
            const auto length = max_width > 0 ? first_line_length(paragraph, font_size, max_width) : paragraph.size();
            const auto line = paragraph.substr(0, length);
            layout.lines.push_back({std::u32string(line), SystemFont::instance().width(line, font_size)});
            layout.size.width = std::max(layout.size.width, whole_width(layout.lines.back().width));
            paragraph.remove_prefix(length);
        } while (!paragraph.empty());
    }
    layout.size.height = layout.line_height * static_cast<float>(layout.lines.size());
    return layout;
}

// The sums run in the order in which a layout adds the same advances, so they come out the same to the last bit.
void GrowingTextWidth::Lines::add(char32_t character, int font_size) {
    if (character == '\n') {
        widest = std::max(widest, whole_width(last));
        last = 0;
    } else {
        last += SystemFont::instance().advance(character, font_size);
    }
}

float GrowingTextWidth::Lines::width() const { return std::max(widest, whole_width(last)); }

std::size_t GrowingTextWidth::add_one(std::size_t at, Lines& lines) const {
    char32_t character = 0;
    const auto length = decode_utf8_character(std::string_view(m_text).substr(at), character);
    lines.add(length ? character : U'\ufffd', m_font_size);
    return at + std::max<std::size_t>(length, 1);
}

void GrowingTextWidth::append(std::string_view bytes) {
    m_text += bytes;
    while (m_settled + longest_character <= m_text.size()) m_settled = add_one(m_settled, m_lines);
}

float GrowingTextWidth::width() const {
    if (m_text.empty() || m_font_size <= 0) return 0;
    auto lines = m_lines;
    for (auto at = m_settled; at < m_text.size();) at = add_one(at, lines);
    return lines.width();
}

}  // namespace engine
