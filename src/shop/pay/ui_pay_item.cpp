/*
 * Draws one payment channel as a button with an icon, a name, a selection mark and a tilted
 * discount badge. The pictures and texts start empty, so set_method has to follow init before
 * method() may be called.
 */
#include "shop/pay/ui_pay_item.h"

#include "shop/pay/pay_methods.h"
#include "ui/panel.h"

namespace hall {

bool UIPayItem::init() {
    if (!Button::init()) return false;
    loadTextures("common_new/shop/pay_normal.png", "common_new/shop/pay_pressed.png");
    m_ptr_icon = ui::add_image(this, "");
    m_ptr_select = ui::add_image(this, "common_new/shop/pay_select.png");
    m_ptr_label = ui::add_label(this, "", 22, {152, 98, 63}, {0, -83});
    m_ptr_badge = ui::add_image(this, "common_new/shop/discount.png", {-31, 31});
    m_ptr_percent = ui::add_label(m_ptr_badge, "", 14, {255, 255, 255}, {-10, 9});
    m_ptr_percent->setRotation(-45);
    set_select(false);
    return true;
}

void UIPayItem::set_method(const pay_method& method) {
    // Only the address is kept, so the method must outlive the item; UIPay passes constants.
    m_method = &method;
    m_ptr_icon->loadTexture(*method.icon ? format("common_new/shop/%s.png", method.icon) : "");
    m_ptr_label->setText(method.label);
}

void UIPayItem::set_extra_percent(std::optional<std::uint32_t> percent) {
    // The percentage is a child of the badge and hides with it. A value of 20 reads "加赠20%".
    m_ptr_badge->setVisible(percent.has_value());
    if (percent) m_ptr_percent->setText(format("加赠%u%%", *percent));
}

}  // namespace hall
