/*
 * Builds a row of five gifts with prices from the room's rule, and a switch between sending one
 * and sending ten. A tap reports the gift's index and the number through on_gift; the sending is
 * left to whoever set it. show_owned_gifts refreshes the badges from the shared store and has to
 * be called for them to show counts.
 */
#include "game/player_card/ui_game_gift_page.h"

#include <sstream>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/room/game_room.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr auto by_tens_setting = "check_mask_ten_gift";
constexpr int first_gift_prop = 1011;

}  // namespace

bool UIGameGiftPage::init() {
    if (!Layout::init()) return false;
    ui::add_image(this, "common_new/gameinfo/img_my_gift.png", {350, 220});

    const auto rule = get_share_game_room()->get_room_data().rule;
    std::istringstream prices(class_tools::get_rule_value(rule, "gift", "1000,2000,5000,1000,2000"));
    for (int index = 0; index < gift_count; ++index) {
        // Fresh for each gift: if the rule lists fewer than five prices, getline leaves it empty
        // instead of repeating the last one.
        std::string price;
        std::getline(prices, price, ',');
        add_gift(index, class_tools::to_int(price));
    }

    auto* ten = ui::add_button(this, "common_new/gameinfo/btn_slf.png", {350, 45}, this, &UIGameGiftPage::on_btn_ten);
    m_ten_mark = ui::add_image(ten, "common_new/gameinfo/btn_slf2.png", {-197, 0});
    m_by_tens = class_tools::to_int(get_share_global_data()->get_config_value(by_tens_setting, "0")) != 0;
    m_ten_mark->setVisible(m_by_tens);
    return true;
}

void UIGameGiftPage::add_gift(int index, int price) {
    const int x = index * 130 + 90;
    ui::add_nine_slice(this, "common_new/gameinfo/gift_back.png", {140, 140}, {x, 135});
    // The switch is read at the tap, so changing it needs no new buttons.
    ui::add_button(
        this, format("gift/%d/icon.png", index), {x, 150}, this, [this, index] { on_gift(index, m_by_tens ? 10 : 1); },
        ui::Sound::none);
    ui::add_label(this, std::to_string(price), 22, {154, 84, 32}, {x, 95});
    auto* badge = ui::add_image(this, "common_new/gameinfo/yuan.png", {x - 42, 184});
    m_owned[index] = ui::add_label(badge, "", 20, {254, 251, 209});
}

void UIGameGiftPage::show_owned_gifts() {
    const auto* store = get_share_global_data();
    // Ids run in step with the gifts, from 1011 for the first to 1015 for the fifth.
    for (int id = first_gift_prop; auto* label : m_owned) {
        struct_prop_data prop;
        const auto count = store->get_prop_count_by_id(id);
        label->getParent()->setVisible(store->prop_counts.contains(id) && store->get_prop_data_by_id(id, prop));
        // 99 is still written out; from 100 on the badge shows "99+".
        label->setText(count > 99 ? "99+" : std::to_string(count));
        ++id;
    }
}

void UIGameGiftPage::on_btn_ten() {
    m_by_tens = !m_by_tens;
    get_share_global_data()->set_config_value(by_tens_setting, m_by_tens ? "1" : "0");
    m_ten_mark->setVisible(m_by_tens);
}

}  // namespace hall
