#include "ui/widgets/ui_label_out_line.h"

namespace hall {

bool UILabelOutLine::init() {
    if (!Label::init()) return false;
    m_upper = Label::create();
    m_upper->setPosition({0, 1});
    addChild(m_upper);
    return true;
}

void UILabelOutLine::setTextOutLine(const std::string& text) {
    setText(text);
    m_upper->setText(text);
}

void UILabelOutLine::setFontSizeOutLine(int size) {
    setFontSize(size);
    m_upper->setFontSize(size);
}

void UILabelOutLine::setColorOutLine(Color lower, Color upper) {
    setColor(lower);
    m_upper->setColor(upper);
}

void UILabelOutLine::setAnchorPoint(Point anchor) {
    Label::setAnchorPoint(anchor);
    m_upper->setAnchorPoint(anchor);
}

}  // namespace hall
