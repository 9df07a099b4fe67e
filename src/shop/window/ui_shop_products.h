// The shop's pages of things that cost real money. A tap hands the product to the payment popup.
#pragma once

#include "shop/window/ui_shop_page.h"

namespace hall {

class UIShopProducts : public UIShopPage {
protected:
    // Lists the products of one product_kind, each on an Item.
    template <class Item>
    bool init_products(int kind);
};

class UIShopGold : public UIShopProducts {
public:
    bool init() override;
};

class UIShopIngot : public UIShopProducts {
public:
    bool init() override;
};

class UIShopBeans : public UIShopProducts {
public:
    bool init() override;
};

}  // namespace hall
