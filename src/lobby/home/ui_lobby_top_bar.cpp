#include "lobby/home/ui_lobby_top_bar.h"

#include "account/notices/ui_notice.h"
#include "account/profile/ui_user_center.h"
#include "account/rewards/ui_task_guide.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/animation/armature.h"
#include "lobby/home/red_dot.h"
#include "lobby/home/ui_lobby_menu.h"
#include "shop/bank/ui_bank.h"
#include "shop/offers/ui_first_shop.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/kit/amounts.h"
#include "ui/panel.h"
#include "ui/widgets/ui_custom_image_ex.h"

namespace hall {

namespace {

constexpr float row_y = 52, amount_width = 84;

bool is_narrow() { return visible_size().width < 960; }

// A plate does not swell when it is pressed.
Button* add_plate(Node* parent, const std::string& file, float x, ui::TapHandler handler) {
    auto* plate = ui::add_plain_button(parent, file, {x, row_y}, std::move(handler), ui::Sound::none);
    plate->loadTexturePressed(file);
    return plate;
}

}  // namespace

UILobbyTopBar* UILobbyTopBar::create(UILobbyMenu* menu, Callback<> on_return) {
    auto* bar = make<UILobbyTopBar>();
    bar->m_menu = menu;
    ui::on_tap(bar->m_return, [on_return = std::move(on_return)] { on_return(); });
    return bar;
}

bool UILobbyTopBar::init() {
    if (!Layout::init()) return false;
    setSize({visible_size().width, 100});
    m_return = ui::add_button(this, "scene_room_new/btn_return_1.png", {34, row_y});
    add_corner_buttons();
    add_player();
    add_money();
    add_first_recharge();
    ui::observe(this, notification::update_self_data, &UILobbyTopBar::on_update_user_data);
    on_update_user_data();
    return true;
}

void UILobbyTopBar::set_return_to_games(bool to_games) {
    m_return->loadTextureNormal(to_games ? "scene_room_new/btn_return_2.png" : "scene_room_new/btn_return_1.png");
}

void UILobbyTopBar::add_corner_buttons() {
    Point place{getSize().width - (is_narrow() ? 30 : 45), row_y};
    auto* notices = ui::add_button(this, "scene_room_new/btn_message.png", place, this, &UILobbyTopBar::on_btn_message);
    m_notice_dot = add_red_dot(notices, {1, 12});
    notices->setVisible(get_share_global_data()->is_have_notice());
    if (notices->isVisible()) place.x -= is_narrow() ? 60 : 80;
    auto* tasks = ui::add_button(this, "scene_room_new/btn_day_task.png", place, this, &UILobbyTopBar::on_btn_day_task);
    m_day_task_dot = add_red_dot(tasks, {1, 12});
}

void UILobbyTopBar::add_player() {
    auto* plate = add_plate(this, "scene_room_new/img_name_bg.png", 200, {this, &UILobbyTopBar::on_btn_add_vip});
    m_nickname = ui::add_label(plate, "", 20, {}, {-44, 1}, anchor::left);
    m_vip = ui::add_image(plate, "scene_room_new/vip0.png", {74, 0});
    m_vip->setVisible(get_share_global_data()->have_module_vip());

    m_head = ui::add(this, UICustomImageEx::create(), {110, 54});
    ui::add_nine_slice(m_head, "common_new/border.png", {77, 77});
    ui::add_image(m_head, "scene_room_new/img_head_set.png", {21, -22});
    ui::add_plain_button(m_head, "scene_room_new/btn_head.png", {}, this, &UILobbyTopBar::on_btn_head);
}

void UILobbyTopBar::add_money() {
    const auto* store = get_share_global_data();
    m_gold = add_money_plate(380, "scene_room_new/img_gold.png", &UILobbyTopBar::on_btn_add_gold);
    m_ingot = add_money_plate(550, "scene_room_new/img_ingot.png", &UILobbyTopBar::on_btn_add_ingot);
    m_ingot->getParent()->setVisible(store->have_module_shop());

    const Point place{store->have_module_shop() ? 680 : 500, row_y};
    auto* bank = ui::add_button(this, "scene_room_new/btn_bank.png", place, this, &UILobbyTopBar::on_btn_bank);
    bank->setVisible(store->have_module(module_bit::bank));
}

BitmapLabel* UILobbyTopBar::add_money_plate(float x, const std::string& icon, void (UILobbyTopBar::*handler)()) {
    auto* plate = add_plate(this, "scene_room_new/img_gold_bg.png", x, {this, handler});
    ui::add_image(plate, icon, {-60, 2});
    auto* plus = ui::add_image(plate, "scene_room_new/btn_add.png", {59, 0});
    plus->setVisible(get_share_global_data()->have_module_shop());
    return ui::add_bitmap_label(plate, "scene_room_new/num_dtsz.fnt", "", {-40, 0}, anchor::left);
}

void UILobbyTopBar::add_first_recharge() {
    m_first_recharge = ui::add(this, Widget::create(), {760, row_y});
    m_first_recharge->setVisible(!is_narrow());
    auto* gift = ui::add(m_first_recharge, Armature::create("scene_room_new/dh_shouchong.ExportJson"));
    gift->playByIndex(0, Armature::Repeat::forever);
    auto* button =
        ui::add_plain_button(m_first_recharge, "common_new/kong.png", {}, this, &UILobbyTopBar::on_btn_first_shop);
    ui::stretch(button, {80, 80});
}

void UILobbyTopBar::on_update_user_data() {
    const auto* store = get_share_global_data();
    const auto& user = store->user_data;
    const int vip_level = store->get_self_vip();
    ui::show_amount(m_gold, ui::gold_text(user.gold), amount_width);
    ui::show_amount(m_ingot, class_tools::get_stringNum(user.ingot), amount_width);
    m_head->set_head(70, 70, user.user_id, user.face_id, user.face_sex);
    m_nickname->setTextEx(class_tools::gbk2utf(user.nickname), 106, text_fit::cut_end);
    m_nickname->setColor(vip_level != 0 ? Color{255, 0, 0} : Color{255, 255, 255});
    m_vip->loadTexture(format("scene_room_new/vip%d.png", vip_level));
    if (user.pay_count > 0 || !store->have_module_first_shop()) m_first_recharge->setVisible(false);
}

void UILobbyTopBar::on_btn_message() {
    if (auto* notices = ui::find_instance<UINotice>()) notices->show_notice(true);
    m_menu->on_schedule_hide();
}

void UILobbyTopBar::on_btn_day_task() {
    if (auto* rewards = ui::find_instance<UITaskGuide>()) rewards->openPopups(false);
    m_menu->on_schedule_hide();
}

void UILobbyTopBar::on_btn_add_vip() {
    if (!get_share_global_data()->have_module_vip()) return;
    UIVipShop::ShowVipShop(true);
    ui::play_click();
}

void UILobbyTopBar::on_btn_head() {
    m_head->updata_head();
    UIUserCenter::ShowUserCenter(true);
}

void UILobbyTopBar::on_btn_add_gold() {
    if (!get_share_global_data()->have_module_shop()) return;
    UIShop::ShowTab(shop_tab::gold);
    ui::play_click();
}

void UILobbyTopBar::on_btn_add_ingot() {
    if (!get_share_global_data()->have_module_shop()) return;
    UIShop::ShowTab(shop_tab::ingot);
    ui::play_click();
}

void UILobbyTopBar::on_btn_bank() {
    UIBank::ShowBank();
    m_menu->on_schedule_hide();
}

void UILobbyTopBar::on_btn_first_shop() {
    UIFirstShop::ShowFirstShop();
    m_menu->on_schedule_hide();
}

}  // namespace hall
