/*
 * Opens the offer for the first-recharge product and passes it on to the pay popup. ShowFirstShop
 * checks that this build can sell, show_first_shop looks the product up, and on_btn_pay uses the
 * copy kept from then.
 */
#include "shop/offers/ui_first_shop.h"

#include <algorithm>

#include "core/store/global_data.h"
#include "shop/pay/ui_pay.h"
#include "ui/panel.h"

namespace hall {

void UIFirstShop::ShowFirstShop() {
    const auto* store = get_share_global_data();
    if (!store->is_pay_version() || !store->have_module_shop()) return;
    if (auto* popup = ui::instance<UIFirstShop>()) popup->show_first_shop();
}

bool UIFirstShop::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/ui_firstshop/first_back.png");
    SetSizeP({566, 358});

    auto* frame = GetPopupGui();
    ui::add_image(frame, class_global_data::get_http_res_file("first_pay.png"));
    ui::add_title(frame, "common_new/title/title_first_pay.png");
    ui::add_plain_button(frame, "common_new/ui_firstshop/btn_buy.png", {0, -129}, this, &UIFirstShop::on_btn_pay);
    return true;
}

void UIFirstShop::show_first_shop() {
    const auto& products = get_share_global_data()->products;
    // Searches from the back, so if several products have this kind, the last one in the list is
    // taken.
    const auto last = std::find_if(products.rbegin(), products.rend(),
                                   [](const auto& product) { return product.kind == product_kind::first_recharge; });
    // Returns before openPopups, so the offer does not open without a product behind it.
    if (last == products.rend()) return;
    m_product_data = *last;
    openPopups(false);
}

void UIFirstShop::on_btn_pay() {
    auto* pay = UIPay::Instance();
    if (!pay) return;
    pay->openPopups(false);
    pay->show_first_pay(m_product_data, false);
}

}  // namespace hall
