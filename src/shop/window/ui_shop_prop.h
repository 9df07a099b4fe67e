// The shop's page of props, which cost ingots, and its card.
#pragma once

#include "core/store/records.h"
#include "shop/window/ui_shop_page.h"

namespace hall {

class UIIngotExchangeItem : public UIShopItem {
public:
    void setPropProduct(const struct_prop_product& offer);
    const struct_prop_product& getPropProduct() const { return m_offer; }

private:
    struct_prop_product m_offer;
};

class UIShopProp : public UIShopPage {
public:
    bool init() override;

private:
    void on_btn_item(const struct_prop_product& offer);
    void on_btn_exchange_ok(const struct_prop_product& offer);
    void request_exchange(int shop_id);
    void on_http_exchange();
};

}  // namespace hall
