#include "game/red_packet/ui_game_red_packet.h"

#include "account/events/ui_money_rain.h"
#include "core/store/global_data.h"
#include "game/frame/game_frame.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr auto countdown = "countdown", automatic_claim = "automatic_claim";
constexpr float claim_seconds = 15;
constexpr int coins_only = 0;

std::string picture(const std::string& name) { return "common_new/ui_money/" + name + ".png"; }

std::string tools_get_time(std::int64_t seconds) {
    const int shown = static_cast<int>(std::max<std::int64_t>(seconds, 0));
    return format("%d:%02d", shown / 60, shown % 60);
}

Action* shake() {
    return act::forever(act::sequence({act::rotate_to(0.15f, -30), act::rotate_to(0.3f, 30), act::rotate_to(0.3f, -30),
                                       act::rotate_to(0.15f, 0), act::delay(1)}));
}

}  // namespace

UIGameRedPacket* UIGameRedPacket::Instance() {
    auto* frame = get_share_global_data()->get_game_frame();
    if (!frame) return nullptr;
    auto* counter = ui::find_instance<UIGameRedPacket>();
    return counter ? counter : ui::add(frame, make<UIGameRedPacket>());
}

void UIGameRedPacket::ShowGameRedPacket() {
    if (get_share_global_data()->get_curr_scene() != scene_id::game) return;
    if (auto* counter = Instance()) counter->setVisible(true);
}

bool UIGameRedPacket::init() {
    if (!Layout::init()) return false;
    ui::adopt_instance(this);
    setSize({174, 62});
    setVisible(false);

    constexpr Color pale{255, 247, 229};
    ui::add_plain_button(this, picture("img_redpacket_bg"), {}, this, &UIGameRedPacket::on_btn_redpacket);
    m_icon = ui::add_image(this, picture("img_game_redpacket"), {-55, 0});
    m_shade = ui::add_image(this, picture("img_game_redpacket_shade"), {-55, 0});
    m_rounds = ui::add_label(this, "", 24, pale, {22, -12});
    m_time = ui::add_label(this, "", 24, pale, {22, 14});
    return true;
}

void UIGameRedPacket::update_redpacket_count(int played, int needed) {
    m_played = played;
    m_needed = needed;
    if (!m_claimable) m_rounds->setText(format("局数:%d/%d", played, needed));
}

void UIGameRedPacket::set_redpacket_time(int seconds) {
    m_seconds_left = seconds;
    unschedule(countdown);
    schedule(countdown, 1, {this, &UIGameRedPacket::on_second});
    show_time();
}

void UIGameRedPacket::update_redpacket_time(int seconds) {
    if (seconds >= m_seconds_left) return;
    m_seconds_left = seconds;
    show_time();
}

void UIGameRedPacket::show_time() {
    if (!m_claimable) m_time->setText(tools_get_time(m_seconds_left));
}

void UIGameRedPacket::on_second() {
    if (--m_seconds_left > 0) show_time();
}

void UIGameRedPacket::setmoneyrain(int fen) {
    UIHinting::ShowHinting("恭喜达成红包领取条件，请点击领取");
    m_fen = fen;
    set_redpacket_time(0);
    m_claimable = true;
    m_shade->setVisible(false);
    m_icon->stopAllActions();
    m_icon->runAction(shake());
    scheduleOnce(automatic_claim, claim_seconds, {this, &UIGameRedPacket::take_packet});
}

void UIGameRedPacket::show_money() {
    if (!m_claimable) UIHinting::ShowHinting("本轮未达成红包领取条件，请等待下一场红包雨");
    UIMoneyRain::ShowMoneyRain(coins_only);
}

void UIGameRedPacket::on_btn_redpacket() {
    m_claimable ? take_packet() : UIHinting::ShowHinting("还没有达到领取条件，继续加油~");
}

void UIGameRedPacket::take_packet() {
    unschedule(automatic_claim);
    m_claimable = false;
    update_redpacket_count(m_played, m_needed);
    UIMoneyRain::ShowMoneyRain(m_fen);
    m_icon->stopAllActions();
    m_icon->setRotation(0);
    m_shade->setVisible(true);
}

}  // namespace hall
