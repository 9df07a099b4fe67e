#include "engine/widgets/label.h"

#include <algorithm>

#include "engine/render/system_font.h"

namespace engine {

namespace {

// The share of the free room that goes before the text: both alignments count start, middle, end.
template <class Alignment>
float share_before(Alignment alignment) {
    return static_cast<float>(alignment) / 2;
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

void Label::layOut() {
    m_layout = TextLayout::of(m_text, m_font_size, m_area.width);
    resize({m_area.width > 0 ? m_area.width : m_layout.size.width,
            m_area.height > 0 ? m_area.height : m_layout.size.height});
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
