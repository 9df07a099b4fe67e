/*
 * Fetches the prize list, fills a scrolling grid with it and carries an order from the tap to the
 * reply. A tap opens the details, confirming there checks stock and tickets, and on_http_exchange
 * writes the new stock back into the grid. Each grid item holds its own copy of the prize it
 * shows, and later steps read the data from there. The ticket balance lives in the global data, so
 * it is requested again after an exchange and not worked out here.
 */
#include "shop/exchange/ui_exchange_center.h"

#include "shop/props/prop_picture.h"
#include "shop/props/ui_show_prop_detail.h"
#include "social/share/ui_share.h"
#include "ui/panel.h"

namespace hall {

namespace {

// Each is an item of the page.
constexpr std::size_t most_prizes = 200;

struct_exchange_data read_prize(const json_value& entry) {
    return {.id = entry["id"].i32(),
            .fund_name = entry["fund_name"].str(),
            .logo = entry["logo"].i32(),
            .left_num = entry["left_num"].i32(),
            .need_fund_id = entry["need_fund_id"].i32(),
            .need_fund_num = entry["need_fund_num"].i32(),
            .need_fund_name = entry["need_fund_name"].str()};
}

void reload_player() { get_share_global_data()->request_user_data(); }

}  // namespace

bool UIExchangeItem::init() {
    if (!UIShopItem::init()) return false;
    const std::string back = "common_new/exchange/item_back.png";
    loadTextures(back, back, back);
    return true;
}

// Keeps the prize and redraws from it, so the texts and the stored data stay in step; a left_num
// of 5 reads "剩余5件". The price shown is the text need_fund_name, while the check on confirming
// uses the number need_fund_num.
void UIExchangeItem::setExchangeData(const struct_exchange_data& prize) {
    m_prize = prize;
    show({.name = prize.fund_name,
          .icon = prop_picture(prize.logo),
          .remark = format("剩余%d件", prize.left_num),
          .price = prize.need_fund_name});
}

bool UIExchangeCenter::init() {
    if (!init_page({770, 430}, UIExchangeData::Mode::gold_and_tickets)) return false;
    ui::add_image(this, "common_new/exchange/shop_gui.png", {385, 214});
    m_list = ui::add_scroll_view(this, {770, 415}, {0, 8});
    return true;
}

void UIExchangeCenter::request_exchange_data() {
    list_call(url_id::exchange_list).send(this, &UIExchangeCenter::on_http_exchange_data);
}

void UIExchangeCenter::on_http_exchange_data(const WebReply& reply) {
    // Read whole first, so that a list that cannot be read leaves the old one.
    std::vector<struct_exchange_data> prizes;
    for (const auto& entry : reply.data.first(most_prizes, "兑换奖品")) prizes.push_back(read_prize(entry));

    m_items.release_all();
    for (const auto& prize : prizes) {
        auto* item = m_items.take(m_list);
        item->setExchangeData(prize);
        // The data is read at the moment of the tap, so the handler sees stock that show_stock has
        // changed since the list arrived.
        ui::on_tap(item, this, [this, item] { on_btn_item(item->getExchangeData()); });
    }
    ui::place_in_grid(m_list, m_items, shop_grid, m_items.capacity());
}

// The details open in any case; what stands in the way is told when the player confirms.
void UIExchangeCenter::on_btn_item(const struct_exchange_data& prize) {
    const auto tickets = static_cast<int>(get_share_global_data()->get_prop_count_by_id(fund_id::award_ticket));
    // The prize is copied, since the reference leads into a grid item that a reload may refill
    // before the player confirms. The ticket count is the one from when the details opened: with 5
    // tickets and a need_fund_num of 10, the player gets a hint and no request is sent.
    const auto on_btn_exchange_ok = [this, prize, tickets] {
        if (prize.left_num == 0) return UIHinting::ShowHinting(out_of_stock);
        if (tickets < prize.need_fund_num) return UIHinting::ShowHinting("您的奖券不足，无法兑换");
        request_exchange(prize);
    };
    UIShowPropDetail::ShowPropDetail(prize.logo, prize.left_num, prize.need_fund_name, PropDetailType::prize,
                                     {this, on_btn_exchange_ok});
}

void UIExchangeCenter::request_exchange(const struct_exchange_data& prize) {
    // Static, so one purpose covers the orders for all prizes and not just for the one tapped.
    static request_purpose exchanges;
    // The tickets may be gone even when the rest of the reply cannot be read.
    exchange_call(url_id::exchange)
        .one_at_a_time(exchanges)
        .with("{EXCHANGEID}", prize.id)
        .strict(reload_player)
        .send(this, [this, prize](const WebReply& reply) { on_http_exchange(prize, reply); });
}

void UIExchangeCenter::on_http_exchange(const struct_exchange_data& prize, const WebReply& reply) {
    // Without an object there is no stock to read, and the number on screen stays as it was.
    if (reply.data.is_object()) show_stock(prize.id, reply.data["left_num"].i32());
    const auto share_text = reply.data["sharemsg"].str();
    if (get_share_global_data()->have_module_share_wechat()) {
        UIShare::ShowShare(share_text);
    } else {
        UIHinting::ShowHinting("恭喜成功兑换" + prize.fund_name);
    }
    ui::play_award();
    reload_player();
}

// Finds items by id, because the list may have been reloaded while the order was under way. If no
// item matches, nothing changes.
void UIExchangeCenter::show_stock(int id, int left_num) {
    for (auto* item : m_items) {
        auto prize = item->getExchangeData();
        if (prize.id != id) continue;
        prize.left_num = left_num;
        item->setExchangeData(prize);
    }
}

}  // namespace hall
