/*
 * Lists the props on offer and exchanges ingots for them. A tap opens the detail popup, its
 * confirmation leads to the check of the ingots, and then either the request goes out or the
 * player is offered the ingot tab. A success shows a hint and requests the user data again.
 */
#include "shop/window/ui_shop_prop.h"

#include "core/store/global_data.h"
#include "shop/props/prop_picture.h"
#include "shop/props/ui_show_prop_detail.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

void on_btn_buy_ingot() {
    if (auto* shop = UIShop::Instance()) shop->SwitchItem(shop_tab::ingot);
}

}  // namespace

void UIIngotExchangeItem::setPropProduct(const struct_prop_product& offer) {
    m_offer = offer;
    show({.name = offer.prop_name,
          .icon = prop_picture(offer.logo),
          .remark = offer.fund_desc,
          .price = offer.fund_name});
}

bool UIShopProp::init() {
    if (!UIShopPage::init()) return false;
    header()->show_pack_button();
    for (const auto& offer : get_share_global_data()->prop_shop) {
        auto* item = make<UIIngotExchangeItem>();
        item->setPropProduct(offer);
        add_item(item, {this, [this, item] { on_btn_item(item->getPropProduct()); }});
    }
    return true;
}

void UIShopProp::on_btn_item(const struct_prop_product& offer) {
    // The handler takes a copy of the offer, since it runs only after this call has returned.
    UIShowPropDetail::ShowPropDetail(offer.logo, offer.prop_count, offer.fund_name, PropDetailType::shop,
                                     {this, [this, offer] { on_btn_exchange_ok(offer); }});
}

void UIShopProp::on_btn_exchange_ok(const struct_prop_product& offer) {
    // Checked at confirmation, not at the tap, so a balance that changes while the popup is open
    // counts.
    if (get_share_global_data()->get_self_ingot() >= offer.price) return request_exchange(offer.id);
    UIMessageBoxEx::ShowMessageBox({.text = "您的元宝不足，是否立即充值？",
                                    .ok_text = "立即充值",
                                    .cancel_text = "稍后再说",
                                    .on_ok = &on_btn_buy_ingot});
}

void UIShopProp::request_exchange(int shop_id) {
    // Static, so that every exchange is held to the same one-at-a-time guard.
    static request_purpose purchases;
    WebCall(url_id::prop_exchange)
        .with("{SHOPID}", shop_id)
        .busy()
        .one_at_a_time(purchases)
        .hint_failure("购买失败,请稍后再试", "解析购买数据失败")
        .send(this, &UIShopProp::on_http_exchange);
}

void UIShopProp::on_http_exchange() {
    UIHinting::ShowHinting("购买成功");
    get_share_global_data()->request_user_data();
}

}  // namespace hall
