/*
 * Fills each page with cards for the products of its kind, read from the store once, when the page
 * is built.
 */
#include "shop/window/ui_shop_products.h"

#include "core/store/global_data.h"
#include "shop/pay/ui_pay.h"
#include "shop/window/ui_shop.h"
#include "shop/window/ui_shop_product_item.h"

namespace hall {

template <class Item>
bool UIShopProducts::init_products(int kind) {
    if (!UIShopPage::init()) return false;
    const bool with_ingot_note = kind == product_kind::gold;
    for (const auto& product : get_share_global_data()->products) {
        if (product.kind != kind) continue;
        auto* item = make<Item>();
        item->setProductData(product);
        // The tap reads the card's own copy of the product, so it does not rely on the store's
        // list staying as it is.
        add_item(item, [item, with_ingot_note] { UIPay::ShowPay(item->getProductData(), with_ingot_note); });
    }
    return true;
}

bool UIShopGold::init() {
    if (!init_products<UIShopGoldItem>(product_kind::gold)) return false;
    // The header exists only once init_products has run UIShopPage::init.
    header()->show_hint();
    return true;
}

bool UIShopIngot::init() { return init_products<UIShopIngotItem>(product_kind::ingot); }

bool UIShopBeans::init() {
    if (!init_products<UIShopBeansItem>(product_kind::beans)) return false;
    header()->switch_user_shop(shop_tab::beans);
    return true;
}

}  // namespace hall
