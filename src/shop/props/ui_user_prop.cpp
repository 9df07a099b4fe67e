#include "shop/props/ui_user_prop.h"

#include "core/store/global_data.h"
#include "game/frame/game_frame.h"
#include "shop/props/prop_picture.h"
#include "shop/props/ui_show_prop_detail.h"
#include "shop/window/ui_shop.h"
#include "social/bugle/ui_bugle_send_ex.h"
#include "ui/panel.h"

namespace hall {

namespace {

// The props that the web service uses with no condition and no parameter.
constexpr int plain_props[] = {1003, 1006, 1007, 1008, 1009, 1010, 1017, 1018, 1021};
constexpr int hidden_in_review[] = {1001, fund_id::award_ticket};
constexpr const char* only_in_a_game = "该道具只能在游戏房间中使用...";

}  // namespace

bool UIPropItem::init() {
    if (!Button::init()) return false;
    constexpr Size size{176, 182};
    constexpr float middle = size.width / 2;
    loadTextures("common_new/usercenter/item_back.png");
    ui::stretch(this, size);
    setAnchorPoint(anchor::bottom_left);

    m_icon = ui::add_image(this, {}, {middle, size.height / 2 + 3});
    m_icon->setScale(0.9f);
    ui::add_image(this, "common_new/usercenter/price_back.png", {middle, 30});
    m_name = ui::add_label(this, "", 23, {154, 84, 32}, {middle, size.height - 23});
    m_count_label = ui::add_bitmap_label(this, "common/usercenter/dj_btn.fnt", "", {middle, 30});
    return true;
}

void UIPropItem::setPropData(const struct_prop_data& prop) {
    m_prop = prop;
    m_icon->loadTexture(prop_picture(prop.id));
    m_name->setText(prop.name);
}

void UIPropItem::setCount(int count) {
    m_count = count;
    m_count_label->setText(format("%d个", count));
}

bool UIUserProp::init() {
    return init_page(get_share_global_data()->have_module_shop() ? "common_new/gameinfo/prop_buy_other.png"
                                                                 : "common_new/usercenter/btn_buy_prop.png");
}

void UIUserProp::on_update_user_data() {
    const auto& owned = get_share_global_data()->prop_counts;
    m_items.release_all();
    add_props(true);
    add_props(false);
    ui::place_in_grid(m_list, m_items, grid_of({176, 195}), owned.size());
    ui::set_shown(m_buy, owned.empty());
}

void UIUserProp::add_props(bool usable) {
    const auto* store = get_share_global_data();
    for (const auto& [id, count] : store->prop_counts) {
        struct_prop_data prop;
        if (!store->get_prop_data_by_id(static_cast<int>(id), prop) || prop.use != usable) continue;
        if (store->is_SARFT() && std::ranges::count(hidden_in_review, prop.id) > 0) continue;

        auto* item = m_items.take(m_list);
        item->setPropData(prop);
        item->setCount(static_cast<int>(count));
        ui::on_tap(item, this, [this, item] { on_btn_prop(*item); });
    }
}

void UIUserProp::on_btn_prop(const UIPropItem& item) {
    if (m_can_sale) return UIHinting::ShowHinting("该道具不允许被出售");
    const int id = item.getPropData().id;
    UIShowPropDetail::ShowPropDetail(id, item.getCount(), "", PropDetailType::bag,
                                     {this, [this, id] { on_btn_use_ok(id); }});
}

void UIUserProp::on_btn_use_ok(int id) {
    const auto* store = get_share_global_data();
    const bool in_game = store->get_curr_scene() == scene_id::game;
    switch (id) {
        case fund_id::small_bugle:
            if (!in_game) return UIHinting::ShowHinting(only_in_a_game);
            [[fallthrough]];
        case fund_id::big_bugle: return UIBugleSendEx::ShowBugleSend(true);
        case fund_id::charm_reset:
            if (store->get_self_charm() >= 0) return UIHinting::ShowHinting("您的魅力大于零，无需清零");
            return request_use_prop(id);
        case fund_id::score_reset:
            if (!in_game || !store->get_game_frame()) return UIHinting::ShowHinting(only_in_a_game);
            return request_use_prop(id, std::to_string(store->get_game_frame()->get_game_data().id));
        default:
            if (std::ranges::count(plain_props, id) > 0) request_use_prop(id);
    }
}

void UIUserProp::request_use_prop(int id, const std::string& param) {
    WebCall(url_id::use_prop)
        .with("{PROPID}", id)
        .with("{PARAM}", param)
        .busy()
        .strict()
        .send(this, &UIUserProp::on_http_use_prop);
}

void UIUserProp::on_http_use_prop() {
    get_share_global_data()->request_user_data();
    UIHinting::ShowHinting("道具已使用成功");
}

void UIUserProp::on_btn_buy() {
    if (!get_share_global_data()->have_module_shop()) return;
    UIShop::ShowTab(shop_tab::prop);
    ui::play_click();
}

}  // namespace hall
