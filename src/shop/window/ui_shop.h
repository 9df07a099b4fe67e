// The tabbed shop window: gold, ingots and beans for money, and props for ingots.
#pragma once

#include "ui/popups/ui_control.h"

namespace hall {

namespace shop_tab {
inline constexpr int gold = 0, ingot = 1, prop = 2, beans = 4;
}

class UIShop : public UIControl {
public:
    // Does nothing, and is false, unless this is a pay version with the shop module.
    static bool ShowShop(bool show);
    // Opens the window on a shop_tab. A tab whose module is off leaves the page as it was.
    static void ShowTab(int tab);
    // Made hidden at first use. Null without a main layer.
    static UIShop* Instance();

    bool init() override;
};

}  // namespace hall
