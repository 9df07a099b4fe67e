#include "lobby/home/ui_lobby_menu.h"

#include "account/events/ui_activity.h"
#include "account/settings/ui_setting.h"
#include "account/tasks/ui_task_day.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/animation/armature.h"
#include "lobby/home/red_dot.h"
#include "shop/exchange/ui_exchange.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr std::size_t most_places = 7;
constexpr std::uint32_t always = 0;
constexpr float entry_y = 45, popup_step = 80;
constexpr auto hide_timer = "hide";

}  // namespace

bool UILobbyMenu::init() {
    if (!Layout::init()) return false;
    const float width = visible_size().width;
    setSize({width, 100});
    m_bottom =
        ui::add_nine_slice(this, "scene_room_new/bottom.png", {width * 828 / 960, 40}, {width / 2, 0}, anchor::bottom);
    add_entries();
    on_layout_bottom();
    return true;
}

void UILobbyMenu::add_entries() {
    m_shop = add_entry("shop", module_bit::shop, &UILobbyMenu::on_btn_shop);
    m_activity_dot = add_red_dot(add_entry("activity", module_bit::activity, &UILobbyMenu::on_btn_activity), {8, 10});
    add_entry("exchange", module_bit::exchange, &UILobbyMenu::on_btn_exchange);
    m_task_dot = add_red_dot(add_entry("task", module_bit::task, &UILobbyMenu::on_btn_task), {8, 10});
    add_entry("introduce", module_bit::introduction);
    add_entry("customer", module_bit::customer, &UILobbyMenu::on_btn_customer);
    add_entry("rank", module_bit::ranking);
    add_entry("auction", module_bit::auction);
    add_entry("setting", always, &UILobbyMenu::on_btn_setting);
}

Widget* UILobbyMenu::add_entry(const char* name, std::uint32_t module, void (UILobbyMenu::*handler)()) {
    auto* button = ui::add_button(m_bottom, format("scene_room_new/btn_%s.png", name), {});
    if (handler) ui::on_tap(button, this, handler);
    button->setVisible(get_share_global_data()->have_module(module));
    if (button->isVisible()) m_shown_entries.push_back(button);
    return button;
}

void UILobbyMenu::on_layout_bottom() {
    const std::size_t places = std::min(m_shown_entries.size(), most_places);
    const float span = getSize().width * 880 / 960, step = span / static_cast<float>(places + 1);
    const auto place = [&](std::size_t index) {
        return Point{step * static_cast<float>(index + 1) - span / 2, entry_y};
    };

    for (std::size_t i = 0; i < places; ++i) m_shown_entries[i]->setPosition(place(i));
    if (m_shown_entries.size() > places)
        add_more_popup(place(places - 1), std::span(m_shown_entries).subspan(places - 1));
    if (m_shop->isVisible()) highlight_shop();
}

void UILobbyMenu::add_more_popup(Point place, std::span<Widget* const> entries) {
    ui::add_button(m_bottom, "scene_room_new/btn_more.png", place, this, &UILobbyMenu::on_btn_more);
    m_more_popup =
        ui::add_image(m_bottom, format("scene_room_new/img_more_bg_%zu.png", entries.size()), {place.x, 127});
    m_more_popup->setVisible(false);
    m_more_popup->setScale(0);

    // The popup grows from its last entry, which stands over the "more" button.
    float x = -popup_step * static_cast<float>(entries.size() - 1);
    m_more_popup->setAnchorPoint({0.5f - x / 2 / m_more_popup->getSize().width, 0.5f});
    for (Widget* entry : entries) {
        ui::add(m_more_popup, entry, {x, 10});
        x += popup_step;
    }
}

void UILobbyMenu::highlight_shop() {
    m_shop->setPositionX(m_shop->getPositionX() - 10);
    m_shop->setZOrder(1);
    auto* shine = Armature::create("scene_room_new/sc_btn_shop/sc_dh.ExportJson");
    ui::add(m_bottom, shine, {m_shop->getPositionX(), 37})->playByIndex(0, Armature::Repeat::forever);
}

void UILobbyMenu::on_btn_more() {
    if (m_more_popup_open) return close_more_popup(0.1f);
    m_more_popup_open = true;
    m_more_popup->stopAllActions();
    m_more_popup->setVisible(true);
    m_more_popup->runAction(act::scale_to(0.1f, 1));
    scheduleOnce(hide_timer, 5, {this, &UILobbyMenu::on_schedule_hide});
}

void UILobbyMenu::on_schedule_hide() { close_more_popup(0.2f); }

void UILobbyMenu::close_more_popup(float seconds) {
    if (!std::exchange(m_more_popup_open, false)) return;
    unschedule(hide_timer);
    m_more_popup->stopAllActions();
    m_more_popup->runAction(act::sequence({act::scale_to(seconds, 0), act::hide()}));
}

void UILobbyMenu::on_btn_shop() {
    UIShop::ShowShop(true);
    on_schedule_hide();
}

void UILobbyMenu::on_btn_activity() {
    UIActivity::ShowActivity(true, "");
    m_activity_dot->setVisible(false);
    on_schedule_hide();
}

void UILobbyMenu::on_btn_exchange() {
    on_schedule_hide();
    UIExchange::ShowExchange(true);
}

void UILobbyMenu::on_btn_task() {
    UITaskDay::ShowTask(true);
    on_schedule_hide();
}

void UILobbyMenu::on_btn_customer() {
    class_tools::open_url(get_share_global_data()->get_feedback_address());
    on_schedule_hide();
}

void UILobbyMenu::on_btn_setting() {
    UISetting::ShowSetting(true);
    on_schedule_hide();
}

}  // namespace hall
