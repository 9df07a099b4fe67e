/*
 * Fills a page with cards for the player's statuses that have a record and are marked to be shown,
 * running ones first and expired ones after them. Each update rebuilds the whole list from the
 * store's status times. Expiry is judged by the server's clock, not the device's. A tap on a card
 * opens the detail popup with the same text that the card shows.
 */
#include "shop/props/ui_user_right.h"

#include "core/store/global_data.h"
#include "shop/props/ui_show_prop_detail.h"
#include "shop/vip/ui_vip_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

std::uint32_t server_now() { return static_cast<std::uint32_t>(get_share_global_data()->get_server_time()); }

// More than half a day counts as a day, and so does any time at all on the last one.
std::string time_left(std::uint32_t expiry) {
    constexpr std::uint32_t day = 24 * 60 * 60;
    const auto now = server_now();
    if (now >= expiry) return "已过期";
    const auto left = expiry - now;
    // With 37 hours left, one whole day and 13 hours make 2. With 36 the rest is exactly half a
    // day and the answer stays 1.
    const int days = static_cast<int>(left / day) + (left % day > day / 2 ? 1 : 0);
    return format("剩%d天", std::max(days, 1));
}

}  // namespace

bool UIUserRightItem::init() {
    if (!Button::init()) return false;
    loadTextures("common_new/usercenter/status_back.png");
    ui::stretch(this, {182, 107});
    setAnchorPoint(anchor::bottom_left);
    m_picture = ui::add_image(this, {}, {92, 68});
    m_time = ui::add_label(this, "", 22, {255, 254, 237}, {90, 28});
    ui::on_tap(this, this, &UIUserRightItem::on_btn_item);
    return true;
}

void UIUserRightItem::setData(int status_id, std::uint32_t expiry) {
    m_status_id = status_id;
    m_picture->loadTexture(class_global_data::get_http_res_file(format("status_%d.png", status_id)));
    m_time->setText(time_left(expiry));
}

void UIUserRightItem::on_btn_item() {
    UIShowPropDetail::ShowPropDetail(m_status_id, 1, m_time->getText(), PropDetailType::right);
}

bool UIUserRight::init() { return init_page("common_new/usercenter/btn_buy_right.png"); }

void UIUserRight::on_update_user_data() {
    // Both passes share this reading, so a status that runs out in between is neither listed twice
    // nor lost.
    const auto now = server_now();
    m_items.release_all();
    add_statuses(true, now);
    add_statuses(false, now);
    ui::place_in_grid(m_list, m_items, grid_of({182, 126}));
    // Expired cards count too: the buy button shows only on an empty page.
    ui::set_shown(m_buy, m_items.empty());
}

void UIUserRight::add_statuses(bool active, std::uint32_t now) {
    const auto* store = get_share_global_data();
    for (const auto& [id, expiry] : store->status_times) {
        struct_status_data status;
        const bool shown = store->get_status_data_by_id(static_cast<int>(id), status) && status.show;
        if (shown && (now < expiry) == active) m_items.take(m_list)->setData(status.id, expiry);
    }
}

void UIUserRight::on_btn_buy() {
    UIVipShop::ShowVipShop(true);
    ui::play_click();
}

}  // namespace hall
