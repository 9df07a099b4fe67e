// The card on which something is offered: its name, picture and price, and a short remark when there is one.
#pragma once

#include "core/hall.h"
#include "engine/widgets/button.h"
#include "ui/kit/rows.h"

namespace engine {
class BitmapLabel;
}

namespace hall {

inline constexpr ui::Grid shop_grid{.columns = 4, .cell = {192.5f, 206}, .first = {96.25f, 103}};

class UIShopItem : public Button {
public:
    struct Look {
        std::string name, icon, remark, price;
        std::string badge;  // a picture, or none
    };

    bool init() override;
    void show(const Look& look);

private:
    ImageView *m_icon = nullptr, *m_badge = nullptr;
    Label *m_name = nullptr, *m_remark = nullptr;
    BitmapLabel* m_price = nullptr;
};

}  // namespace hall
