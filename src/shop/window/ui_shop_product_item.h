// The cards of the things that cost real money. The three kinds differ in their pictures.
#pragma once

#include "core/store/records.h"
#include "shop/window/ui_shop_item.h"

namespace hall {

class UIShopProductItem : public UIShopItem {
public:
    void setProductData(const struct_product_data& product);
    const struct_product_data& getProductData() const { return m_product; }

private:
    virtual const char* icon_stem() const = 0;

    struct_product_data m_product;
};

class UIShopGoldItem : public UIShopProductItem {
    const char* icon_stem() const override { return "item_gold"; }
};

class UIShopIngotItem : public UIShopProductItem {
    const char* icon_stem() const override { return "item_ingot"; }
};

class UIShopBeansItem : public UIShopProductItem {
    const char* icon_stem() const override { return "item_beans"; }
};

}  // namespace hall
