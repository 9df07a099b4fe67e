#include "lobby/logon/ui_phone_login.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/panel.h"

namespace hall {
namespace {

constexpr int code_for_logon = 2, code_for_binding = 3;
constexpr int seconds_between_codes = 60;

}  // namespace

UIPhoneLogin* UIPhoneLogin::Instance() { return ui::instance<UIPhoneLogin>(); }

void UIPhoneLogin::ShowPhoneLogin(bool show, int type) {
    auto* popup = Instance();
    if (!popup) return;
    if (show) {
        popup->openPopups(false);
        popup->setOpenType(type);
    } else {
        popup->closePopups(false);
    }
}

bool UIPhoneLogin::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({600, 340});
    auto* frame = GetPopupGui();
    m_title = ui::add_title(frame, "scene_logon/title_phone.png", "scene_logon/titlebg.png");
    m_phone = add_field({"scene_logon/phone_label.png", "scene_logon/phone_mask.png", "请输入正确的手机号码", 75, 15});
    m_code = add_field({"scene_logon/verify.png", "scene_logon/write_mask.png", "请输入验证码", -15, 15, 250, 190});
    for (auto* box : {m_phone, m_code}) box->setInputMode(InputMode::phone);

    m_get_code = ui::add_button(m_code->getParent(), "scene_logon/btn_get_code1.png", {}, this,
                                &UIPhoneLogin::on_btn_get_phone_code);
    m_get_code->loadTextureDisabled("scene_logon/btn_get_code2.png");
    m_get_code->setPosition({m_get_code->getSize().width / 2 + 254, -2});
    m_countdown_label = ui::add_label(m_get_code, "", 18, {108, 108, 108}, {28, 3}, anchor::left);
    m_ok = ui::add_button(frame, "scene_logon/btn_login.png", {0, -105}, this, &UIPhoneLogin::on_btn_login_ok);

    set_close_callback([] { NotificationCenter::instance().post(notification::begin_loading); });
    offer_device_number();
    return true;
}

void UIPhoneLogin::offer_device_number() {
    if (!get_share_global_data()->user_data.phone.empty()) return;
    const auto number = class_tools::get_phone_number();
    if (class_tools::is_phone_characters(number)) m_phone->setText(number);
}

void UIPhoneLogin::setOpenType(int type) {
    if (type != type_logon && type != type_binding) return;
    m_type = type;
    const bool binding = type == type_binding;
    m_title->loadTexture(binding ? "scene_logon/title_phone2.png" : "scene_logon/title_phone.png");
    m_ok->loadTextureNormal(binding ? "common_new/btn/btn_quick_verify.png" : "scene_logon/btn_login.png");
}

bool UIPhoneLogin::check_phone() const {
    const bool valid = class_tools::is_phone_characters(m_phone->getText());
    if (!valid) UIHinting::ShowHinting("请输入有效的手机号码");
    return valid;
}

void UIPhoneLogin::on_btn_get_phone_code() {
    if (m_countdown > 0 || !check_phone()) return;
    WebCall(url_id::phone_code)
        .with("{PHONE}", m_phone->getText())
        .with("{PHONE_TYPE}", m_type == type_binding ? code_for_binding : code_for_logon)
        .busy()
        .hint_failure("获取验证码失败...", "获取手机验证码失败...({STATUS})", "获取手机验证码失败...")
        .strict([] { UIHinting::ShowHinting("获取手机验证码时发生错误..."); })
        .send(this, &UIPhoneLogin::on_http_phone_login_result);
}

void UIPhoneLogin::on_http_phone_login_result() { set_countdown(seconds_between_codes); }

void UIPhoneLogin::set_countdown(int seconds) {
    m_countdown = seconds;
    on_action_over();
}

void UIPhoneLogin::on_action_over() {
    const bool waiting = m_countdown > 0;
    ui::set_enabled(m_get_code, !waiting);
    m_countdown_label->setText(waiting ? format("(%d)", --m_countdown) : "");
    if (waiting) scheduleOnce("countdown", 1, {this, &UIPhoneLogin::on_action_over});
}

void UIPhoneLogin::on_btn_login_ok() {
    if (!check_phone()) return;
    const auto phone = m_phone->getText(), code = m_code->getText();
    if (code.empty()) return UIHinting::ShowHinting("请输入正确的验证码");
    if (m_type == type_binding) return bind_phone(phone, code);
    NotificationCenter::instance().post(notification::logon_data, "do_phone_login:" + phone + '|' + code);
}

void UIPhoneLogin::bind_phone(const std::string& phone, const std::string& code) {
    WebCall(url_id::bind_phone)
        .with("{PHONE}", phone)
        .with_encoded("{CODE}", code)
        .busy()
        .on_finish({this, [this] { set_countdown(0); }})
        .hint_failure("绑定手机失败...", "绑定手机失败...({STATUS})", "解析绑定手机失败...")
        .strict([] { UIHinting::ShowHinting("解析绑定手机时发生错误..."); })
        .send(this, [this, phone](const WebReply& reply) { on_http_change_result(phone, reply.message); });
}

void UIPhoneLogin::on_http_change_result(const std::string& phone, const std::string& message) {
    auto* store = get_share_global_data();
    store->user_data.phone = phone;
    store->user_data.user_right |= right_bit::phone_bound;
    UIHinting::ShowHinting(message);
    store->request_user_data();
    m_on_bound(0);
    closePopups(false);
}

}  // namespace hall
