/*
 * Lays out an empty card once in init; show then fills it, as often as needed, so init must have
 * run first.
 */
#include "shop/window/ui_shop_item.h"

#include "ui/kit/layout.h"

namespace hall {

bool UIShopItem::init() {
    if (!Button::init()) return false;
    const std::string back = "common_new/shop/item_back.png";
    loadTextures(back, back, back);
    ui::stretch(this, {184, 194});

    m_icon = ui::add_image(this, "");
    auto* remark_plate = ui::add_image(this, "common_new/shop/caption_back_2.png", {38, 37});
    m_remark = ui::add_label(remark_plate, "", 16, {255, 250, 204}, {0, 6});
    m_name = ui::add_label(this, "", 23, {154, 84, 32}, {0, 74});
    auto* price_plate = ui::add_image(this, "common_new/shop/price_back.png", {0, -65});
    m_price = ui::add_bitmap_label(price_plate, "common/shop/dj_btn.fnt", "", {0, 2});
    m_badge = ui::add_image(this, "", {-66, 38});
    return true;
}

void UIShopItem::show(const Look& look) {
    m_name->setText(look.name);
    m_icon->loadTexture(look.icon);
    m_badge->loadTexture(look.badge);
    m_remark->setText(look.remark);
    // The plate is the label's parent, so hiding it takes the text along. Setting it both ways
    // lets a card that had no remark be refilled with one.
    m_remark->getParent()->setVisible(!look.remark.empty());
    m_price->setText(look.price);
}

}  // namespace hall
