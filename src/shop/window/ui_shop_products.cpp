#include "shop/window/ui_shop_products.h"

#include "core/store/global_data.h"
#include "engine/base/text.h"
#include "shop/pay/ui_pay.h"
#include "shop/window/ui_shop.h"

namespace hall {

bool UIShopProducts::init_products(int kind, const char* icon_stem) {
    if (!UIShopPage::init()) return false;
    const bool with_ingot_note = kind == product_kind::gold;
    for (const auto& product : get_share_global_data()->products) {
        if (product.kind != kind) continue;
        add_item({.name = product.name,
                  .icon = format("common/shop/%s_%d.png", icon_stem, product.icon),
                  .remark = product.desc,
                  .price = format("￥%d元", product.price),
                  .badge = format("common/shop/item_type_%d.png", product.type)},
                 [product, with_ingot_note] { UIPay::ShowPay(product, with_ingot_note); });
    }
    return true;
}

bool UIShopGold::init() {
    if (!init_products(product_kind::gold, "item_gold")) return false;
    header()->show_hint();
    return true;
}

bool UIShopIngot::init() { return init_products(product_kind::ingot, "item_ingot"); }

bool UIShopBeans::init() {
    if (!init_products(product_kind::beans, "item_beans")) return false;
    header()->switch_user_shop(shop_tab::beans);
    return true;
}

}  // namespace hall
