/*
 * Draws a comparison table of VIP levels and sells them for ingots. The heads, the table columns
 * and the price buttons are separate nodes that line up only because all three take their x from
 * column_offset. A tap on a price looks the level up again, checks the ingots, and offers either
 * to confirm the purchase or to go to the shop's ingot tab. A confirmed purchase goes to the
 * server, and the reply leads to a fresh request for the user data.
 */
#include "shop/vip/ui_vip_shop.h"

#include "core/store/global_data.h"
#include "shop/window/ui_shop.h"
#include "shop/window/ui_shop_user_data.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int z_order = 114, row_count = 6;
constexpr float column_width = 168, row_height = 48, prop_line_height = 25;

// Those that the operator offers.
std::vector<struct_vip_data> offered_levels() {
    std::vector<struct_vip_data> levels;
    // Walks the ids from silver to diamond, so these must stay consecutive and in order.
    for (int id = fund_id::vip_silver; id <= fund_id::vip_diamond; ++id) {
        if (struct_vip_data level; get_share_global_data()->get_vip_data_by_id(id, level)) levels.push_back(level);
    }
    return levels;
}

// From the first column. A level that is not offered leaves its column empty, since the heads are fixed.
float column_offset(int level_id) { return static_cast<float>(level_id - fund_id::vip_silver) * column_width; }

void add_column_heads(Node* back) {
    auto* heads = ui::add_image(back, "common_new/vip/title.png", {0, 195});
    ui::add_image(heads, "common_new/vip/img_type.png", {-335, 0});
    for (int level = 1; level <= fund_id::vip_level_count; ++level) {
        ui::add_image(heads, format("common_new/vip/vip_%d.png", level),
                      {-200 + column_offset(fund_id::vip(level)), 0});
    }
}

void add_column(Node* table, const struct_vip_data& level, float top) {
    // The table has its own origin: 182 here, less the 382 by which the view starts left of the
    // centre, gives the -200 of the heads and buttons.
    Point pen{182 + column_offset(level.id), top};
    const auto add_text = [&](const std::string& text, float height) {
        ui::add_label(table, text, 20, {162, 105, 67}, pen);
        pen.y -= height;
    };
    const auto add_check_mark = [&] {
        ui::add_image(table, "common_new/vip/img_sure.png", pen);
        pen.y -= row_height;
    };

    // The order must match the row pictures that add_table draws. Five rows of 48 come first; the
    // props share the sixth, on lines of 25.
    add_text(std::to_string(level.gold), row_height);
    add_text(std::to_string(level.award), row_height);
    add_check_mark();
    add_check_mark();
    add_text(format("%d天", level.day), row_height);
    for (const auto& [id, count] : level.prop) {
        struct_prop_data prop;
        // A prop without a record is left out and takes no line.
        if (get_share_global_data()->get_prop_data_by_id(id, prop))
            add_text(prop.name + format("X%d", count), prop_line_height);
    }
}

void add_table(Node* back) {
    const auto levels = offered_levels();
    std::size_t most_props = 0;
    for (const auto& level : levels) most_props = std::max(most_props, level.prop.size());

    auto* frame = ui::add_image(back, "common_new/vip/drag_back.png", {0, 2});
    auto* table = ui::add_scroll_view(frame, {760, 330}, {-382, -165});
    // The 250 covers the rows above the props and the margins. With four props the height is 350
    // and top is 330; the props start 240 lower, at 90, and the last is at 15, just inside the
    // table.
    table->setInnerContainerSize({760, static_cast<float>(most_props) * prop_line_height + 250});
    const float top = table->getInnerContainerSize().height - 20;

    for (int row = 0; row < row_count; ++row) {
        const float y = top - static_cast<float>(row) * row_height;
        ui::add_image(table, format("common/vip/line_%d.png", row + 1), {48, y});
        ui::add_image(table, "common_new/vip/line.png", {416, y + row_height / 2});
    }
    for (const auto& level : levels) add_column(table, level, top);
}

void on_btn_get_ingot_ok() { UIShop::ShowTab(shop_tab::ingot); }

}  // namespace

bool UIVipShop::ShowVipShop(bool open) {
    // Checked before the instance is asked for, so that no window is made where it may not be
    // shown.
    if (!get_share_global_data()->is_pay_version()) return false;
    auto* shop = ui::instance<UIVipShop>(z_order);
    return shop && (open ? shop->openPopups() : shop->closePopups());
}

bool UIVipShop::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/vip/gui.png");
    SetSizeP({820, 538});
    auto* frame = GetPopupGui();

    auto* header = ui::add(frame, UIShopUserData::create(), {-385, -260});
    header->show_customer_service();
    header->on_show_vip_status();

    auto* back = ui::add_nine_slice(frame, "common_new/vip/img_back.png", {784, 450}, {0, 22});
    ui::add_title(frame, "common_new/title/title_vip.png");
    add_column_heads(back);
    add_table(back);
    add_price_buttons(back);
    return true;
}

void UIVipShop::add_price_buttons(Node* back) {
    ui::add_image(back, "common_new/vip/img_price.png", {-338, -192});
    for (const auto& level : offered_levels()) {
        // The id is copied into the handler, since this list of levels is gone by the time of a
        // tap.
        auto* button = ui::add_button(back, "common_new/vip/price_back.png", {-200 + column_offset(level.id), -195},
                                      this, [this, id = level.id] { on_btn_item(id); });
        ui::stretch(button, {162, 46});
        ui::add_bitmap_label(button, "common/vip/dj_btn.fnt", format("%d元宝", level.price), {0, 2});
    }
}

void UIVipShop::on_btn_item(int level_id) {
    const auto* store = get_share_global_data();
    struct_vip_data level;
    if (!store->get_vip_data_by_id(level_id, level)) return;

    // Ingots equal to the price are enough.
    if (store->get_self_ingot() < level.price) {
        UIMessageBoxEx::ShowMessageBox({.text = "你没有足够的元宝开通此会员，请先充值元宝",
                                        .ok_text = "充值",
                                        .cancel_text = "取消",
                                        .on_ok = &on_btn_get_ingot_ok});
        return;
    }
    // The dialog holds the id alone, and nothing is sent until the player confirms.
    UIMessageBoxEx::ShowMessageBox({.text = format("你确定花费【%d元宝】开通【%s】？", level.price, level.name.c_str()),
                                    .ok_text = "立即开通",
                                    .cancel_text = "稍后再说",
                                    .on_ok = {this, [this, level_id] { on_btn_get_vip_ok(level_id); }}});
}

void UIVipShop::on_btn_get_vip_ok(int level_id) { request_buy_prop(level_id, 1, true); }

void UIVipShop::request_buy_prop(int prop_id, int count, bool use_at_once) {
    // Static, so that all purchases share the one object that one_at_a_time works with, whichever
    // instance of the window asks.
    static request_purpose purchases;
    WebCall(url_id::buy_vip)
        .one_at_a_time(purchases)
        .with("{PROPID}", prop_id)
        .with("{PROPCOUNT}", count)
        .with("{USETYPE}", use_at_once ? 1 : 0)
        .busy()
        .send(this, &UIVipShop::on_http_buy_prop);
}

void UIVipShop::on_http_buy_prop(const WebReply& reply) {
    // The balance is not reduced here; the user data is requested again instead.
    get_share_global_data()->request_user_data();
    UIHinting::ShowHinting(reply.message);
}

}  // namespace hall
