/*
 * Turns a product record into the look of a card: with the stem item_gold and icon 3 the picture
 * is common/shop/item_gold_3.png.
 */
#include "shop/window/ui_shop_product_item.h"

#include "engine/base/text.h"

namespace hall {

void UIShopProductItem::setProductData(const struct_product_data& product) {
    m_product = product;
    show({.name = product.name,
          .icon = format("common/shop/%s_%d.png", icon_stem(), product.icon),
          .remark = product.desc,
          .price = format("￥%d元", product.price),
          .badge = format("common/shop/item_type_%d.png", product.type)});
}

}  // namespace hall
