/*
 * Keeps the decoded characters beside the text, so that measuring and drawing use the same ones; a
 * new text or font measures them again and resizes the label.
 */
#include "engine/widgets/bitmap_label.h"

#include "engine/base/text.h"
#include "engine/render/bitmap_font.h"

namespace engine {

BitmapLabel* BitmapLabel::create(const std::string& font_file, const std::string& text) {
    auto* label = make<BitmapLabel>();
    label->setFntFile(font_file);
    label->setText(text);
    return label;
}

void BitmapLabel::setFntFile(const std::string& file) {
    m_font = BitmapFont::load(file);
    // The new font measures the same text differently; assigning the string to itself leaves it
    // unchanged.
    setText(m_text);
}

void BitmapLabel::setText(const std::string& text) {
    m_text = text;
    m_characters = decode_utf8(text);
    resize(m_font ? m_font->measure(m_characters) : Size());
}

void BitmapLabel::draw(Renderer& renderer, const Transform& transform) {
    const Rect bounds = getLocalBounds();
    if (m_font) m_font->draw(renderer, transform, m_characters, {bounds.x, bounds.top()}, getColor(), getOpacity());
}

}  // namespace engine
