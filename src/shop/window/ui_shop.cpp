/*
 * Builds the one shop window, and opens it, closes it or turns it to a tab. Gold and ingots always
 * have a page; beans and props get one only if their module is on when the window is built.
 */
#include "shop/window/ui_shop.h"

#include "core/store/global_data.h"
#include "shop/window/ui_shop_products.h"
#include "shop/window/ui_shop_prop.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

constexpr int z_order = 114;
constexpr Point page_position{-386, -190};

}  // namespace

bool UIShop::ShowShop(bool show) {
    const auto* store = get_share_global_data();
    if (!store->is_pay_version() || !store->have_module_shop()) return false;
    auto* shop = Instance();
    return shop && (show ? shop->openPopups() : shop->closePopups());
}

void UIShop::ShowTab(int tab) {
    ShowShop(true);
    // This only looks the window up and does not make it, so a refusal by ShowShop does not bring
    // one into being.
    if (auto* shop = ui::find_instance<UIShop>()) shop->SwitchItem(tab);
}

UIShop* UIShop::Instance() { return ui::instance<UIShop>(z_order); }

bool UIShop::init() {
    if (!UIControl::init()) return false;
    SetPopupGui("common_new/shop/gui.png");
    SetSizeP({820, 538});

    const auto* store = get_share_global_data();
    InsertItem(shop_tab::gold, "btn_title_gold", make<UIShopGold>(), page_position);
    InsertItem(shop_tab::ingot, "btn_title_ingot", make<UIShopIngot>(), page_position);
    if (store->have_module_beans_shop())
        InsertItem(shop_tab::beans, "btn_title_beans", make<UIShopBeans>(), page_position);
    if (store->have_module_prop_shop()) InsertItem(shop_tab::prop, "btn_title_prop", make<UIShopProp>(), page_position);
    // Gold is inserted without a condition, so this first page is sure to be there.
    SwitchItem(shop_tab::gold);
    return true;
}

}  // namespace hall
