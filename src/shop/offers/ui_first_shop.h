// Advertises the one-time first-charge pack.
#pragma once

#include "core/store/records.h"
#include "ui/popups/ui_popups.h"

namespace hall {

class UIFirstShop : public UIPopups {
public:
    // Nothing opens while the configuration has no such product, or this build has no shop.
    static void ShowFirstShop();
    bool init() override;

private:
    void show_first_shop();
    void on_btn_pay();

    struct_product_data m_product_data;
};

}  // namespace hall
