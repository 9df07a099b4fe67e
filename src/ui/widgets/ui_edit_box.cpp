#include "ui/widgets/ui_edit_box.h"

namespace hall {

bool UIEditBox::init(const std::string& placeholder, Size size, const std::string& font_name, float font_size) {
    if (!Layout::init()) return false;
    m_ptr_edit_box = EditBox::create(size);
    m_ptr_edit_box->setAnchorPoint(anchor::bottom_left);
    m_ptr_edit_box->setTouchEnabled(false);
    addChild(m_ptr_edit_box);

    setFontName(font_name);
    setFontSize(font_size);
    setPlaceHolder(placeholder);
    setSize(size);
    setTouchEnabled(true);
    setReturnType(1);
    return true;
}

std::string UIEditBox::getText() const { return m_ptr_edit_box ? m_ptr_edit_box->getText() : std::string(); }

void UIEditBox::setText(const std::string& text) {
    if (m_ptr_edit_box) m_ptr_edit_box->setText(text);
}

void UIEditBox::setPlaceHolder(const std::string& text) {
    if (m_ptr_edit_box) m_ptr_edit_box->setPlaceHolder(text);
}

void UIEditBox::setMaxLength(int length) {
    if (m_ptr_edit_box) m_ptr_edit_box->setMaxLength(length);
}

void UIEditBox::setInputMode(InputMode mode) {
    if (m_ptr_edit_box) m_ptr_edit_box->setInputMode(mode);
}

void UIEditBox::setInputFlag(InputFlag flag) {
    if (m_ptr_edit_box) m_ptr_edit_box->setInputFlag(flag);
}

void UIEditBox::setReturnType(int type) {
    if (m_ptr_edit_box) m_ptr_edit_box->setReturnType(type);
}

void UIEditBox::setDelegate(EditBox::Delegate delegate) {
    if (m_ptr_edit_box) m_ptr_edit_box->setDelegate(std::move(delegate));
}

void UIEditBox::setColor(Color color) {
    if (m_ptr_edit_box) m_ptr_edit_box->setFontColor(color);
}

void UIEditBox::setColorSpaceHolder(Color color) {
    if (m_ptr_edit_box) m_ptr_edit_box->setPlaceholderFontColor(color);
}

void UIEditBox::setFontSize(float size) {
    if (m_ptr_edit_box) m_ptr_edit_box->setFontSize(static_cast<int>(size));
}

void UIEditBox::setSize(Size size) {
    Layout::setSize(size);
    if (m_ptr_edit_box) m_ptr_edit_box->setSize(size);
}

bool UIEditBox::onTouchBegan(const Touch& touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    if (m_ptr_edit_box) m_ptr_edit_box->onTouchBegan(touch);
    return true;
}

void UIEditBox::onTouchMoved(const Touch& touch) {
    Layout::onTouchMoved(touch);
    if (m_ptr_edit_box) m_ptr_edit_box->onTouchMoved(touch);
}

void UIEditBox::onTouchEnded(const Touch& touch) {
    Layout::onTouchEnded(touch);
    if (m_ptr_edit_box) m_ptr_edit_box->onTouchEnded(touch);
}

void UIEditBox::onTouchCancelled(const Touch& touch) {
    Layout::onTouchCancelled(touch);
    if (m_ptr_edit_box) m_ptr_edit_box->onTouchCancelled(touch);
}

}  // namespace hall
