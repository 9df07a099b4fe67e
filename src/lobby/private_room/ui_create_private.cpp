/*
 * Builds the form for a new private room from one template and sends the chosen combination to the
 * server. set_create_data fills the form and selects type 0, which refills the options and selects
 * option 0. The create button reads the two selected indexes back, compares the player's balance
 * with the price, and either offers a purchase or sends the request. The answer arrives in
 * on_enter_auxi_result, which on success goes straight into the new room.
 */
#include "lobby/private_room/ui_create_private.h"

#include "core/store/global_data.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int first_column = 70, column_width = 260;

// A fund that is neither gold nor ingot is taken as a prop id, and the number owned serves as the
// balance.
std::int64_t balance_of(int fund) {
    const auto* store = get_share_global_data();
    if (fund == fund_id::gold) return store->get_self_gold();
    if (fund == fund_id::ingot) return store->get_self_ingot();
    return store->get_prop_count_by_id(fund);
}

void on_btn_buy_ok() { UIShop::ShowTab(shop_tab::prop); }

// Gold opens the small shop. Ingots give a hint in any case and the shop tab only if that module
// exists. For a prop the player is asked first, and without payment or the shop module just gets
// the hint.
void offer_more_of(int fund) {
    if (fund == fund_id::gold) return UISimpleShop::ShowSimpleShop(product_kind::gold, 0);
    const auto* store = get_share_global_data();
    if (fund == fund_id::ingot) {
        UIHinting::ShowHinting("元宝不足,请充值");
        if (store->have_module_shop()) UIShop::ShowTab(shop_tab::ingot);
    } else if (store->is_pay_version() && store->have_module_shop()) {
        UIMessageBoxEx::ShowMessageBox({.text = "道具不足，是否需要购买？",
                                        .ok_text = "立即购买",
                                        .cancel_text = "稍后再说",
                                        .on_ok = &on_btn_buy_ok});
    } else {
        UIHinting::ShowHinting("道具不足，无法创建好友房！");
    }
}

}  // namespace

bool UIPrivateChoice::init() {
    if (!Button::init()) return false;
    loadTextures("common_new/no_color.png");
    // The button covers 225 by 50, so a tap on the text counts as well as one on the circle.
    ui::stretch(this, {225, 50});
    setAnchorPoint(anchor::left);
    m_circle = ui::add_image(this, {}, {25, 0});
    m_text = ui::add_label(this, "", 22, private_text_color, {45, 0}, anchor::left);
    return true;
}

void UIPrivateChoice::show(const std::string& text) {
    m_text->setText(text);
    setVisible(true);
}

void UIPrivateChoice::set_selected(bool selected) {
    m_circle->loadTexture(private_picture(selected ? "circle_green" : "circle_white"));
    m_text->setColor(selected ? Color{255, 0, 0} : private_text_color);
    // The selected choice is disabled, so tapping it again does not run the selection a second
    // time. Selecting another one enables it again.
    ui::set_enabled(this, !selected);
}

bool UICreatePrivate::init() {
    if (!Layout::init()) return false;
    ui::add_button(this, "common_new/btn/btn_sure_create.png", {0, -172}, this, &UICreatePrivate::on_btn_create,
                   ui::Sound::none);
    m_description_box = ui::add_image(this, private_picture("enter_mask_label"), {-300, -42}, anchor::left);
    m_description = ui::add_label(m_description_box, "", 20, {208, 103, 46}, {84, 12}, anchor::top_left);
    auto* notice = ui::add_image(this, private_picture("notice_bg"), {0, -112});
    ui::add_label(notice, "温馨提示:好友房创建后未开始游戏，解散房间返还创建费用", 20, {215, 178, 134});

    auto* types = ui::add_image(this, private_picture("game_type_label"), {-300, 148}, anchor::left);
    for (int i = 0; i < std::ssize(m_type_buttons); ++i) {
        m_type_buttons[i] = ui::add(types, make<UIPrivateChoice>());
        ui::on_tap(m_type_buttons[i], this, [this, i] { show_game_type(i); });
    }
    auto* options = ui::add_image(this, private_picture("game_count_label"), {-300, 78}, anchor::left);
    for (int i = 0; i < std::ssize(m_option_buttons); ++i) {
        // Two columns, filled row by row: options 0 to 3 land at (70, 0), (330, 0), (70, -60) and
        // (330, -60).
        const Point place{first_column + i % 2 * column_width, i / 2 * -60};
        m_option_buttons[i] = ui::add(options, make<UIPrivateChoice>(), place);
        ui::on_tap(m_option_buttons[i], this, [this, i] { show_game_switch_count(i); });
    }
    return true;
}

void UICreatePrivate::set_create_data(const struct_private_room& room) {
    // The page keeps its own copy, because later taps read the types, options and prices from it.
    m_template = room;
    for (auto* button : m_type_buttons) button->setVisible(false);
    for (auto* button : m_option_buttons) button->setVisible(false);
    // With no types every choice stays hidden and the old indexes remain. selected_option then
    // returns null, so the create button sends nothing.
    if (room.items.empty()) return UIHinting::ShowHinting("创建房间配置信息错误");

    // Three types stand closer together, or the last would leave the frame.
    const int count = static_cast<int>(std::min(room.items.size(), m_type_buttons.size()));
    // Two types stand at 70 and 330, three at 70, 265 and 460.
    const int spacing = count > 2 ? 195 : column_width;
    for (int i = 0; i < count; ++i) {
        m_type_buttons[i]->show(room.items[i].name);
        m_type_buttons[i]->setPosition({first_column + i * spacing, 0});
    }
    show_game_type(0);
}

// The type must be an index into the template's items, which is read without a check. Buttons
// beyond the last type are hidden, so their taps do not come here.
void UICreatePrivate::show_game_type(int type) {
    m_type = type;
    for (int i = 0; auto* button : m_type_buttons) button->set_selected(i++ == type);
    m_description->setTextEx(m_template.items[type].desc, 490, text_fit::wrap);

    const auto& options = m_template.items[type].items;
    for (std::size_t i = 0; i < m_option_buttons.size(); ++i) {
        i < options.size() ? m_option_buttons[i]->show(options[i].desc) : m_option_buttons[i]->setVisible(false);
    }
    // The former option index may not exist under the new type, so the selection goes back to the
    // first.
    show_game_switch_count(0);
    // A third option opens a second row at -60, so the description moves down from 18 to -42 to
    // make room.
    m_description_box->setPositionY(options.size() > 2 ? -42 : 18);
}

void UICreatePrivate::show_game_switch_count(int option) {
    m_option = option;
    for (int i = 0; auto* button : m_option_buttons) button->set_selected(i++ == option);
}

// Null when the template has no such type or the type has no such option, for example when its
// option list is empty. The pointer leads into m_template and holds until the next
// set_create_data.
const struct_private_items* UICreatePrivate::selected_option() const {
    if (m_type >= std::ssize(m_template.items)) return nullptr;
    const auto& options = m_template.items[m_type].items;
    return m_option < std::ssize(options) ? &options[m_option] : nullptr;
}

void UICreatePrivate::on_btn_create() {
    const auto* option = selected_option();
    if (!option) return UIHinting::ShowHinting("房间创建信息有误！");
    ui::play_click();
    // Checked before the overlay goes up, so a player who is short is not left behind it. At a
    // price of 30, a balance of 29 leads to the offer and 30 is enough.
    if (balance_of(option->prop) < option->count) return offer_more_of(option->prop);
    UILoading::ShowLoading(true);
    // The overlay can be tapped away; the client refuses a second room while the first is being made.
    ask_server()->create_private_room(m_template.id, m_template.items[m_type].kind, m_option);
}

void UICreatePrivate::on_enter_auxi_result(int type, const std::string& text) {
    // Lifted for a refusal too, or the player could not go on after the hint.
    UILoading::ShowLoading(false);
    if (type != auxi_result::created) return UIHinting::ShowHinting(text);
    get_share_global_data()->request_user_data();
    enter_last_private_room();
}

}  // namespace hall
