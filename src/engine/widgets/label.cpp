#include "engine/widgets/label.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/render/system_font.h"

namespace engine {

namespace {

// Characters that balancing one text may lay out beyond its first tries: a script may centre a megabyte in an area of
// millions of pixels.
constexpr std::size_t balancing_work = std::size_t{1} << 20;
constexpr int fewest_balancing_tries = 8;

// The share of the free room that goes before the text: both alignments count start, middle, end.
template <class Alignment>
float share_before(Alignment alignment) {
    return static_cast<float>(alignment) / 2;
}

// Every line that the width broke ends with a mark of punctuation.
bool breaks_at_pauses(const TextLayout& layout, std::u32string_view text) {
    constexpr std::u32string_view pauses = U"，。、！？；：,.!?;: ";
    std::size_t end = 0;
    for (const auto& line : layout.lines) {
        end += line.characters.size();
        if (end < text.size() && text[end] == '\n') {
            ++end;
        } else if (end < text.size() &&
                   (line.characters.empty() || pauses.find(line.characters.back()) == pauses.npos)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Label* Label::create(const std::string& text, int font_size) {
    auto* label = make<Label>();
    label->setFontSize(font_size);
    label->setText(text);
    return label;
}

void Label::setText(const std::string& text) {
    if (m_text == text) return;
    m_text = text;
    layOut();
}

void Label::setFontSize(int size) {
    if (std::exchange(m_font_size, size) != size) layOut();
}

void Label::setTextAreaSize(Size area) {
    m_area = area;
    layOut();
}

void Label::setTextHorizontalAlignment(HorizontalAlignment alignment) {
    if (std::exchange(m_horizontal, alignment) != alignment) layOut();
}

void Label::layOut() {
    m_layout = TextLayout::of(m_text, m_font_size, m_area.width);
    if (m_horizontal == HorizontalAlignment::centre) balance();
    resize({m_area.width > 0 ? m_area.width : m_layout.size.width,
            m_area.height > 0 ? m_area.height : m_layout.size.height});
}

// Lines of even length, so that no word or two stand alone under a full line; broken after a comma where one lies
// between even and full lines.
void Label::balance() {
    const auto paragraphs = static_cast<std::size_t>(std::ranges::count(m_text, '\n')) + 1;
    const auto count = m_layout.lines.size();
    if (m_area.width <= 0 || count <= paragraphs) return;
    float narrow = 0, even = m_area.width;
    for (int step = 0; step < 10; ++step) {
        const float middle = (narrow + even) / 2;
        (TextLayout::of(m_text, m_font_size, middle).lines.size() == count ? even : narrow) = middle;
    }
    const auto text = decode_utf8(m_text);
    const float step = static_cast<float>(m_font_size) / 2;
    const auto tries = std::max<std::size_t>(fewest_balancing_tries, balancing_work / (text.size() + 1));
    for (std::size_t steps = 0; steps < tries && even + static_cast<float>(steps) * step <= m_area.width; ++steps) {
        const float width = even + static_cast<float>(steps) * step;
        auto layout = TextLayout::of(m_text, m_font_size, width);
        if (layout.lines.size() == count && breaks_at_pauses(layout, text)) {
            m_layout = std::move(layout);
            return;
        }
    }
    m_layout = TextLayout::of(m_text, m_font_size, even);
}

void Label::draw(Renderer& renderer, const Transform& transform) {
    if (m_layout.lines.empty()) return;
    const Rect bounds = getLocalBounds();
    const float line_height = m_layout.line_height;
    // A line needs no room for the gap below it.
    const float fitting =
        std::clamp(bounds.height / line_height + 0.2f, 1.f, static_cast<float>(m_layout.lines.size()));
    const auto count = static_cast<std::size_t>(fitting);
    float y = bounds.top() - (bounds.height - static_cast<float>(count) * line_height) * share_before(m_vertical);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& line = m_layout.lines[i];
        y -= line_height;
        const float x = bounds.x + (bounds.width - line.width) * share_before(m_horizontal);
        SystemFont::instance().draw(renderer, transform, line.characters, {x, y}, m_font_size, getColor(),
                                    getOpacity());
    }
}

}  // namespace engine
