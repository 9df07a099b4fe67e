// What the pages of the shop window share: a scrolling grid of cards over the player's money.
#pragma once

#include "shop/window/ui_shop_item.h"
#include "shop/window/ui_shop_user_data.h"
#include "ui/kit/taps.h"

namespace hall {

class UIShopPage : public Layout {
public:
    bool init() override;

protected:
    UIShopUserData* header() const { return m_header; }
    void add_item(UIShopItem* item, ui::TapHandler on_tap);

private:
    UIShopUserData* m_header = nullptr;
    ScrollView* m_view = nullptr;
    std::vector<Node*> m_items;
};

}  // namespace hall
