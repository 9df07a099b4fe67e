/*
 * Lists goods for the red-packet balance and trades them for codes. A tap checks stock and
 * balance, a message box asks for consent, and the order goes out with just the id of the goods.
 * The reply feeds the code popup, the stock in the grid and the balance in the global data. The
 * list is not requested again after an exchange, so show_stock keeps it current.
 */
#include "shop/exchange/ui_exchange_redpacket.h"

#include "core/store/global_data.h"
#include "shop/exchange/ui_exchange_hint.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int notice_message = 14;
constexpr int plenty = 10;
// Each is an item of the page.
constexpr std::size_t most_goods = 200;

}  // namespace

bool UIExchangeRedpacketItem::init() {
    if (!Button::init()) return false;
    loadTextures("common_new/exchange/redpacket_item.png");
    ui::stretch(this, {182, 260});
    m_name = ui::add_bitmap_label(this, "common/exchange/num_dhjb.fnt", "", {0, -40});
    m_stock = ui::add_label(this, "", 22, {255, 231, 158}, {0, -90});
    return true;
}

void UIExchangeRedpacketItem::setExchangeData(const struct_exchange_redpacket& goods) {
    m_goods = goods;
    m_name->setText(goods.fund_name);
    // From 10 pieces on, the exact stock is not told: 9 reads "库存：9" and 10 reads "库存：充足".
    m_stock->setText(goods.left_num >= plenty ? "库存：充足" : format("库存：%d", goods.left_num));
}

bool UIExchangeRedpacket::init() {
    if (!init_page({770, 430}, UIExchangeData::Mode::red_packet)) return false;
    ui::add_image(this, "common_new/exchange/record_gui.png", {385, 214});
    m_list = ui::add_scroll_view(this, {770, 285}, {0, 115});
    ui::add_label(this, get_share_global_data()->get_common_message_value(notice_message), 28, {144, 69, 46},
                  {385, 70});
    return true;
}

void UIExchangeRedpacket::request_exchange_data() {
    list_call(url_id::red_packet_exchange_list).send(this, &UIExchangeRedpacket::on_http_exchange_data);
}

void UIExchangeRedpacket::on_http_exchange_data(const WebReply& reply) {
    std::vector<struct_exchange_redpacket> all;
    for (const auto& entry : reply.data["fund_all"].first(most_goods, "红包兑换物品")) {
        all.push_back(
            {entry["fundid"].i32(), entry["fund_name"].str(), entry["left_num"].i32(), entry["need_num"].i32()});
    }

    m_items.release_all();
    for (const auto& goods : all) {
        auto* item = m_items.take(m_list);
        item->setExchangeData(goods);
        ui::on_tap(item, this, [this, item] { on_btn_item(item->getExchangeData()); });
    }
    // Four cells of 192.5 fill the list width of 770, and the first position is the centre of a
    // cell: 192.5 / 2 = 96.25 and 280 / 2 = 140.
    ui::place_in_grid(m_list, m_items, {.columns = 4, .cell = {192.5f, 280}, .first = {96.25f, 140}},
                      m_items.capacity());
}

void UIExchangeRedpacket::on_btn_item(const struct_exchange_redpacket& goods) {
    if (goods.left_num == 0) return UIHinting::ShowHinting(out_of_stock);
    // Both sides are in fen, so a balance of 450 does not pay for goods that need 500.
    if (get_share_global_data()->user_data.red_packet < goods.need_num) {
        return UIHinting::ShowHinting("您的红包不足，无法兑换");
    }
    // The handler takes the id by value, as the item behind the goods reference may hold something
    // else by the time the player presses OK.
    UIMessageBoxEx::ShowMessageBox({.text = "您确定需要兑换" + goods.fund_name + "么？",
                                    .with_cancel = true,
                                    .on_ok = {this, [this, fundid = goods.fundid] { request_exchange(fundid); }}});
}

// Read leniently: the player must get the code, whatever else is wrong with the reply. The code has been paid for, so
// it is shown in whichever scene the player has reached.
void UIExchangeRedpacket::request_exchange(int fundid) {
    // Shared by the orders for all goods, so the limit of one at a time is not counted per item.
    static request_purpose exchanges;
    exchange_call(url_id::red_packet_exchange)
        .one_at_a_time(exchanges)
        .with("{FUNDID}", fundid)
        .late_reply(LateReply::shows_in_current_scene)
        .send(this, [this, fundid](const WebReply& reply) { on_http_exchange(fundid, reply); });
}

void UIExchangeRedpacket::on_http_exchange(int fundid, const WebReply& reply) {
    // The code is shown before stock and balance are dealt with, so it does not depend on those
    // parts of the reply.
    UIExchangeHint::ShowExchangeHint(reply.data["fund_name"].str(), reply.data["orderno"].str());
    UIHinting::ShowHinting(reply.message);  // after the popup, which would dim it
    show_stock(fundid, reply.data["left_num"].i32());

    // The balance stands for now: the headers show it at once, and readings sent before it are out of date.
    auto* store = get_share_global_data();
    // A reply without a numeric balance skips this block and leaves the old value standing; the
    // request for user data below goes out in either case.
    if (const auto balance = reply.data["redpacket"]; balance.is_number()) {
        store->money_readings.apply_now();
        store->user_data.red_packet = balance.i32();
        store->update_user_data();
    }
    store->request_user_data();
}

// Works on a copy, since getExchangeData gives const access; setExchangeData then stores it and
// redraws the stock text. All items with this id are changed, and an id that is no longer listed
// changes nothing.
void UIExchangeRedpacket::show_stock(int fundid, int left_num) {
    for (auto* item : m_items) {
        auto goods = item->getExchangeData();
        if (goods.fundid != fundid) continue;
        goods.left_num = left_num;
        item->setExchangeData(goods);
    }
}

}  // namespace hall
