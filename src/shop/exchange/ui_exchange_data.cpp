/*
 * Shows the player's balances in three boxes and refreshes them when update_self_data is
 * announced. The numbers come straight from the global data, so the strip keeps no balance of its
 * own. switch_show picks the visible boxes, while the texts are written for all three in either
 * mode.
 */
#include "shop/exchange/ui_exchange_data.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/tools/yuan.h"
#include "shop/window/ui_shop_user_data.h"
#include "ui/panel.h"

namespace hall {

bool UIExchangeData::init() {
    if (!Layout::init()) return false;
    setSize({770, 60});
    m_gold = add_box(90, "common_new/taskday/img_gold.png", 0, -50);
    m_tickets = add_box(270, "common_new/taskday/img_award.png", 0, -45);
    m_red_packet = add_box(90, "common_new/taskday/img_redpacket.png", -1, -45);

    auto* service = ui::add_button(this, "common_new/taskday/btn_true.png", {700, 30}, {&UIShopUserData::on_btn_manual},
                                   ui::Sound::none);
    ui::stretch(service, {134, 50});
    service->setVisible(get_share_global_data()->have_module_customer());

    // The boxes must exist by now, since switch_show and on_update_user_data use the labels
    // without a check.
    switch_show(Mode::gold_and_tickets);
    ui::observe(this, notification::update_self_data, &UIExchangeData::on_update_user_data);
    // Fills the labels at once instead of leaving them empty until the next notification.
    on_update_user_data();
    return true;
}

BitmapLabel* UIExchangeData::add_box(float x, const std::string& icon, float icon_y, float label_x) {
    auto* box = ui::add_image(this, "common_new/taskday/label_bg.png", {x, 30});
    ui::add_image(box, icon, {-65, icon_y});
    return ui::add_bitmap_label(box, "common/taskday/num_dtsz.fnt", "", {label_x, 0}, anchor::left);
}

// Hides the box, which is the label's parent, so that background and icon go with the number. Gold
// and red packet both sit at x 90, so they must not be visible together.
void UIExchangeData::switch_show(Mode mode) {
    m_gold->getParent()->setVisible(mode == Mode::gold_and_tickets);
    m_tickets->getParent()->setVisible(mode == Mode::gold_and_tickets);
    m_red_packet->getParent()->setVisible(mode == Mode::red_packet);
}

void UIExchangeData::on_update_user_data() {
    const auto* store = get_share_global_data();
    m_gold->setText(class_tools::get_stringNum(store->get_self_gold()));
    m_tickets->setText(std::to_string(store->get_prop_count_by_id(fund_id::award_ticket)));
    m_red_packet->setText(yuan_text(store->user_data.red_packet));
}

}  // namespace hall
