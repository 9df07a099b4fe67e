#include "lobby/logon/logon_choices.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/kit/pages.h"
#include "ui/panel.h"

namespace hall {
namespace {

constexpr int row_margin = 25, row_y = 108;
constexpr float pop_interval = 0.2f;

void login_btn_play_action(Node* node, float delay, Callback<> then = {}) {
    node->stopAllActions();
    node->setScale(0);
    node->setVisible(true);
    node->runAction(act::sequence(
        {act::delay(delay), act::scale_to(0.1f, 1.1f), act::scale_to(0.1f, 1), act::call(std::move(then))}));
}

void common_action_fadein(Node* node) {
    node->stopAllActions();
    node->setOpacity(0);
    node->runAction(act::fade_in(0.2f));
}

// The link to the service terms.
void on_btn_feedback() { class_tools::open_url(get_share_global_data()->get_serverterms_address()); }

}  // namespace

bool logon_choices::init(const handlers& on) {
    const auto channel_picture = format("common/channel/btn_channel_%d.png", get_share_global_data()->get_channel_id());
    auto* wechat = add_login_button(logon_bit::wechat, "scene_logon_new/btn_wechat.png", on.wechat);
    add_login_button(logon_bit::phone, "scene_logon_new/btn_phone.png", on.phone);
    add_login_button(logon_bit::account, "scene_logon_new/btn_account.png", on.account);
    add_login_button(logon_bit::channel, channel_picture, on.channel);
    add_login_button(logon_bit::guest, "scene_logon_new/btn_tourist.png", on.guest);

    m_badge = ui::add_image(wechat, "scene_logon_new/wechat_extra.png", {-55, 85 - wechat->getSize().height / 2});
    m_badge_label = ui::add_label(m_badge, "", 20, {255, 251, 204}, {0, 8});
    add_terms_and_service();
    setVisible(false);
    return true;
}

Node* logon_choices::add_login_button(std::uint32_t mask_bit, const std::string& file, const Callback<>& handler) {
    auto* button = ui::add_plain_button(
        this, file, {}, [handler] { handler(); }, ui::Sound::none);
    m_login_buttons.push_back({mask_bit, button});
    return button;
}

void logon_choices::add_terms_and_service() {
    const Size screen = visible_size();
    auto* service = ui::add_button(this, "scene_logon_new/btn_connect_man.png", {}, [] { open_customer_service(); });
    service->setPosition(Point{screen.width - 8, screen.height - 40} - service->getSize().centre());

    auto* strip = ui::add_image(this, "scene_logon_new/server_bg1.png", {screen.width / 2, 48});
    auto* box = ui::add_image(strip, "scene_logon_new/btn_ensure.png", {-102, 0});
    ui::on_tap(box, this, &logon_choices::on_btn_ensure);
    m_tick = ui::add_image(box, "scene_logon_new/ensure.png");
    auto* link = ui::add_button(strip, "scene_logon_new/server.png", {0, -2}, [] { on_btn_feedback(); });
    m_fade_nodes = {m_tick, box, link, strip, service};
}

void logon_choices::on_play_node_action() {
    setVisible(true);
    check_login_kind();
    for (auto* node : m_fade_nodes) common_action_fadein(node);
}

// The buttons stand at the centres of equal slots.
void logon_choices::check_login_kind() {
    auto* store = get_share_global_data();
    const int row_width = static_cast<int>(visible_size().width) - 2 * row_margin;
    const int button_spacing = row_width / (2 * std::max(store->get_login_type_count(), 1));
    int x = row_margin + button_spacing;
    float delay = 0;
    for (const auto& [mask_bit, button] : m_login_buttons) {
        button->setVisible(false);
        if (!(store->login_type_mask & mask_bit)) continue;
        button->setPosition({x, row_y});
        login_btn_play_action(button, delay);
        delay += pop_interval;
        x += 2 * button_spacing;
    }

    const auto& bonus = store->get_wechat_register_extra_percent();
    m_badge->setVisible(false);
    if (!store->check_have_wechat_login() || bonus.empty()) return;
    m_badge_label->setText(bonus);
    m_badge->setRotation(0);
    login_btn_play_action(m_badge, delay, {this, &logon_choices::wechat_action_shake});
}

void logon_choices::wechat_action_shake() {
    if (!get_share_global_data()->check_have_wechat_login()) return;
    m_badge->runAction(act::sequence({act::rotate_by(0.1f, 12), act::rotate_by(0.2f, -24), act::rotate_by(0.1f, 12),
                                      act::rotate_by(0.1f, 15), act::rotate_by(0.2f, -30), act::rotate_by(0.1f, 15),
                                      act::delay(5), act::call({this, &logon_choices::wechat_action_shake})}));
}

void logon_choices::on_btn_ensure() {
    m_terms_accepted = !m_terms_accepted;
    m_tick->setVisible(m_terms_accepted);
}

bool logon_choices::check_terms() const {
    if (!m_terms_accepted) UIHinting::ShowHinting("请同意服务条款，否则将无法登录游戏");
    return m_terms_accepted;
}

}  // namespace hall
