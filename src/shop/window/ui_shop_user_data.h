// The strip under a shop page: the player's money, and whichever extras the page asks for.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace engine {
class BitmapLabel;
}

namespace hall {

class UIRichText;

class UIShopUserData : public Layout {
public:
    static UIShopUserData* create() { return make<UIShopUserData>(); }
    bool init() override;

    void show_hint() { m_hint->setVisible(true); }
    void show_pack_button() { m_pack->setVisible(true); }
    // In place of the manual-pay button.
    void show_customer_service();
    // On the beans tab the beans take the ingots' place.
    void switch_user_shop(int tab);
    void on_show_vip_status();

    // Opens the customer-service page, and plays the click.
    static void on_btn_manual();

private:
    BitmapLabel* add_amount(const std::string& icon, float x);
    void on_update_user_data();
    void update_vip_text();

    BitmapLabel *m_gold = nullptr, *m_ingot = nullptr, *m_beans = nullptr;
    UIRichText* m_vip_text = nullptr;
    Widget *m_hint = nullptr, *m_pack = nullptr, *m_manual_pay = nullptr, *m_customer_service = nullptr;
};

}  // namespace hall
