/*
 * Builds the frame of a shop page and adds cards to its scrolling grid.
 */
#include "shop/window/ui_shop_page.h"

#include "ui/kit/layout.h"

namespace hall {

bool UIShopPage::init() {
    if (!Layout::init()) return false;
    setSize({770, 428});
    ui::add_image(this, "common_new/shop/shop_gui.png", {385, 214});
    m_header = ui::add(this, UIShopUserData::create(), {0, -65});
    m_view = ui::add_scroll_view(this, {770, 413}, {0, 8});
    return true;
}

void UIShopPage::add_item(UIShopItem* item, ui::TapHandler on_tap) {
    m_view->addChild(item);
    ui::on_tap(item, std::move(on_tap));
    m_items.push_back(item);
    // Places every card anew, so the new one must be in m_items by now.
    ui::place_in_grid(m_view, m_items, shop_grid);
}

}  // namespace hall
