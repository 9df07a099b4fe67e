/*
 * Shows the player's props as a grid of items, usable ones first, and lets the player use one.
 * Each change of the player's data releases the items and fills them again from the store. A tap
 * opens the detail popup, whose confirmation leads to on_btn_use_ok; that checks where the player
 * is and passes the id to use_prop. The buy button, shown when the player owns nothing, leads to
 * the shop's prop tab.
 */
#include "shop/props/ui_user_prop.h"

#include "core/store/global_data.h"
#include "shop/props/prop_picture.h"
#include "shop/props/prop_use.h"
#include "shop/props/ui_show_prop_detail.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

// Left out of the grid while the store's is_SARFT() holds.
constexpr int hidden_in_review[] = {1001, fund_id::award_ticket};

}  // namespace

bool UIPropItem::init() {
    if (!Button::init()) return false;
    constexpr Size size{176, 182};
    constexpr float middle = size.width / 2;
    loadTextures("common_new/usercenter/item_back.png");
    ui::stretch(this, size);
    // grid_of gives positions for the lower-left corner, so another anchor would shift the whole
    // grid.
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
    // Without the shop module on_btn_buy does nothing, so the button gets another picture.
    return init_page(get_share_global_data()->have_module_shop() ? "common_new/gameinfo/prop_buy_other.png"
                                                                 : "common_new/usercenter/btn_buy_prop.png");
}

void UIUserProp::on_update_user_data() {
    const auto& owned = get_share_global_data()->prop_counts;
    // All items go back before any is taken; otherwise the props would be added to those of the
    // last fill.
    m_items.release_all();
    add_props(true);
    add_props(false);
    ui::place_in_grid(m_list, m_items, grid_of({176, 195}), owned.size());
    ui::set_shown(m_buy, owned.empty());
}

void UIUserProp::add_props(bool usable) {
    const auto* store = get_share_global_data();
    for (const auto& [prop, count] : owned_props(usable)) {
        if (store->is_SARFT() && std::ranges::count(hidden_in_review, prop.id) > 0) continue;

        auto* item = m_items.take(m_list);
        item->setPropData(prop);
        item->setCount(count);
        // The handler holds the item, not a copy of its prop, so it reads whatever the item shows
        // when tapped.
        ui::on_tap(item, this, [this, item] { on_btn_prop(*item); });
    }
}

void UIUserProp::on_btn_prop(const UIPropItem& item) {
    if (m_can_sale) return UIHinting::ShowHinting("该道具不允许被出售");
    // The id is copied because the item may be refilled with another prop while the detail popup
    // is open.
    const int id = item.getPropData().id;
    UIShowPropDetail::ShowPropDetail(id, item.getCount(), "", PropDetailType::bag,
                                     {this, [this, id] { on_btn_use_ok(id); }});
}

void UIUserProp::on_btn_use_ok(int id) {
    const auto* store = get_share_global_data();
    // Tested on confirmation, not when the popup opens, since the player may have changed scene in
    // between.
    const bool in_game = store->get_curr_scene() == scene_id::game;
    if (id == fund_id::small_bugle && !in_game) return UIHinting::ShowHinting(only_in_a_game);
    // The score reset needs the game scene and a game frame. use_prop tests the frame again for
    // its other callers.
    if (id == fund_id::score_reset && !(in_game && store->get_game_frame()))
        return UIHinting::ShowHinting(only_in_a_game);
    use_prop(this, id);
}

void UIUserProp::on_btn_buy() {
    if (!get_share_global_data()->have_module_shop()) return;
    UIShop::ShowTab(shop_tab::prop);
    ui::play_click();
}

}  // namespace hall
