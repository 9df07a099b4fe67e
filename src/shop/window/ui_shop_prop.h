// The shop's page of props, which cost ingots.
#pragma once

#include "shop/window/ui_shop_page.h"

namespace hall {

struct struct_prop_product;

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
