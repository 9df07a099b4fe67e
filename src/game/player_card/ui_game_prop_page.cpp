/*
 * Shows the player's props in a row that scrolls sideways, usable ones first, with a shop button
 * at the end. show_props rebuilds the row from the current counts, taking its items from a pool. A
 * tap on a prop that can't be used shows its description; for a usable one it opens a question,
 * and use_prop is reached only through its OK.
 */
#include "game/player_card/ui_game_prop_page.h"

#include "game/player_card/game_panel.h"
#include "shop/props/prop_picture.h"
#include "shop/props/prop_use.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr float cell_width = 140, row_y = 78;

}  // namespace

bool UIGamePropItem::init() {
    if (!Button::init()) return false;
    constexpr auto back = "common_new/gameinfo/info_pro_item.png";
    loadTextures(back, back);
    ui::stretch(this, {130, 150});
    m_icon = ui::add_image(this, {}, {0, 25});
    m_icon->setScale(0.85f);
    m_name = ui::add_label(this, "", 18, {154, 84, 32}, {0, -25});
    m_count = ui::add_bitmap_label(this, "common/gameinfo/num_djsy.fnt", "", {0, -50});
    return true;
}

void UIGamePropItem::setPropData(const struct_prop_data& prop) {
    m_prop = prop;
    m_name->setText(prop.name);
    m_icon->loadTexture(prop_picture(prop.id));
}

void UIGamePropItem::setCount(int count) { m_count->setText(format("%d个", count)); }

bool UIGamePropPage::init() {
    if (!Layout::init()) return false;
    ui::add_image(this, "common_new/gameinfo/img_my_prop.png", {350, 220});
    ui::add_image(this, "common_new/gameinfo/drag_gui.png", {25, 38}, anchor::bottom_left);
    m_list = ui::add_scroll_view(this, {620, 154}, {41, 40}, ScrollDirection::horizontal);
    m_list->setBounceEnabled(true);
    m_buy = ui::add_button(m_list, {}, {}, this, &UIGamePropPage::on_btn_buy_prop, ui::Sound::none);
    return true;
}

void UIGamePropPage::show_props() {
    const auto kinds = get_share_global_data()->prop_counts.size();
    // Leaves space for the button after the items: three kinds give 3 * 140 + 270 = 690, more than
    // the 620 in view, so the row scrolls.
    m_list->setInnerContainerSize({kinds == 0 ? 184 : kinds * cell_width + 270, 156});
    // Must come before the new items, since their places are worked out from the number in the
    // pool.
    m_items.release_all();
    add_props(true);
    add_props(false);
    show_buy_button(kinds > 0);
}

void UIGamePropPage::add_props(bool usable) {
    for (const auto& [prop, count] : owned_props(usable)) {
        auto* item = m_items.take(m_list);
        // The item just taken is already counted, so the first is centred at 70 and the second at
        // 210. The count runs on over both calls, which puts the other props right behind the
        // usable ones.
        item->setPosition({(m_items.size() - 0.5f) * cell_width, row_y});
        item->setPropData(prop);
        item->setCount(count);
        ui::on_tap(
            item, this, [this, item] { on_btn_prop(item->getPropData()); }, ui::Sound::none);
    }
}

void UIGamePropPage::show_buy_button(bool owns_props) {
    const bool with_shop = get_share_global_data()->have_module_shop();
    const auto file = format("common_new/gameinfo/prop_buy_%s.png", owns_props  ? "more"
                                                                    : with_shop ? "other"
                                                                                : "other1");
    m_buy->loadTextures(file, file, file);
    m_buy->setPosition({owns_props ? (m_items.size() + 1) * cell_width : 300, row_y});
    // Without a shop the button is hidden behind owned props, but an empty row still shows it as a
    // plain picture; on_btn_buy_prop then ignores the tap.
    ui::set_shown(m_buy, with_shop || !owns_props);
}

void UIGamePropPage::on_btn_prop(const struct_prop_data& prop) {
    if (get_share_global_data()->is_checking_version()) return;
    ui::play_click();
    if (!prop.use) return UIHinting::ShowHinting(prop.desc);
    // The answer comes later, when the row may have been rebuilt, so the callback keeps a copy of
    // the id and not the reference to the prop.
    UIMessageBoxEx::ShowMessageBox(
        {.text = prop.desc, .ok_text = "使用", .cancel_text = "取消", .on_ok = {this, [this, id = prop.id] {
                                                                                    on_btn_use_ok(id);
                                                                                }}});
}

void UIGamePropPage::on_btn_use_ok(int id) {
    // A score reset is held back unless the player's score is below zero. The score is read at the
    // OK and not at the tap, as it may change while the question is open.
    if (id == fund_id::score_reset) {
        const auto* own = own_table_user();
        if (!own) return;
        if (own->score >= 0) return UIHinting::ShowHinting("您的积分大于零，无需清零");
    }
    use_prop(this, id);
}

void UIGamePropPage::on_btn_buy_prop() {
    if (!get_share_global_data()->have_module_shop()) return;
    ui::play_click();
    on_going_shopping();
    UIShop::ShowTab(shop_tab::prop);
}

}  // namespace hall
