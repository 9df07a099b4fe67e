#include "ui/widgets/ui_button_ex.h"

namespace hall {

bool UIButtonEx::init() {
    if (!Button::init()) return false;
    m_caption = UILabelEx::create();
    addChild(m_caption);
    return true;
}

void UIButtonEx::setTitleText(const std::string& text) {
    m_caption->setTextEx(text, static_cast<int>(getSize().width), text_fit::cut_end);
}

void UIButtonEx::setOpacity(std::uint8_t opacity) {
    Button::setOpacity(opacity);
    m_caption->setOpacity(opacity);
}

}  // namespace hall
