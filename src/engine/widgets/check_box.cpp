/*
 * Draws a background picked by the press state and, while the box is selected, a mark over its
 * middle. A tap flips the selection and then tells the listener, which can already read the new
 * state.
 */
#include "engine/widgets/check_box.h"

namespace engine {

void CheckBox::loadTextures(const std::string& background, const std::string& pressed, const std::string& mark,
                            const std::string& disabled_background, const std::string& disabled_mark) {
    m_background.load(background);
    m_pressed.load(pressed.empty() ? background : pressed);
    m_mark.load(mark);
    m_disabled_background.load(disabled_background.empty() ? background : disabled_background);
    m_disabled_mark.load(disabled_mark.empty() ? mark : disabled_mark);
    resize(m_background.size());
}

void CheckBox::onTapped() {
    m_selected = !m_selected;
    m_listener(this, m_selected);
}

void CheckBox::draw(Renderer& renderer, const Transform& transform) {
    const Rect bounds = getLocalBounds();
    const Picture& background = !isBright() ? m_disabled_background : isPressed() ? m_pressed : m_background;
    background.draw(renderer, transform, bounds, getColor(), getOpacity());
    const Picture& mark = isBright() ? m_mark : m_disabled_mark;
    // The mark keeps its own size, while the background is given the whole bounds: in a box of 40
    // by 40 at 0, 0, a mark of 20 by 20 starts at 10, 10.
    const Rect mark_bounds{bounds.centre() - mark.size().centre(), mark.size()};
    if (m_selected) mark.draw(renderer, transform, mark_bounds, getColor(), getOpacity());
}

}  // namespace engine
