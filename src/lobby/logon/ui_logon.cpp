#include "lobby/logon/ui_logon.h"

#include "core/tools/tools.h"
#include "ui/kit/pages.h"
#include "ui/panel.h"

namespace hall {

UILogon* UILogon::Instance() { return ui::instance<UILogon>(); }

void UILogon::ShowLogon(bool show) {
    auto* popup = Instance();
    if (!popup) return;
    if (!show) {
        popup->closePopups(false);
    } else if (popup->openPopups(false)) {
        popup->show_logon();
    }
}

bool UILogon::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({600, 400});
    auto* frame = GetPopupGui();
    ui::add_title(frame, "scene_logon/title_account_login.png", "scene_logon/titlebg.png");
    m_account = add_field({"scene_logon/account_label.png", "scene_logon/user_mask.png", "请输入游戏帐号", 110, 12});
    m_password = add_field({"scene_logon/pass_label.png", "scene_logon/pwd_mask.png", "请输入游戏密码", 20, 12});
    m_password->setInputFlag(InputFlag::password);
    ui::add_button(frame, "scene_logon/forget_pwd.png", {0, -55}, [] { open_customer_service(); });
    ui::add_button(frame, "scene_logon/btn_login.png", {0, -130}, this, &UILogon::on_btn_login_ok, ui::Sound::none);
    set_close_callback({this, &UILogon::on_login_back});
    return true;
}

std::string UILogon::get_account() const { return m_account->getText(); }
std::string UILogon::get_password() const { return m_password->getText(); }
void UILogon::set_account(const std::string& account) { m_account->setText(account); }
void UILogon::set_password(const std::string& password) { m_password->setText(password); }

void UILogon::show_logon() {
    std::string account, password;
    class_tools::get_persistence_account(account, password);
    if (account.empty() || password.empty()) return;
    set_account(account);
    set_password(password);
}

void UILogon::on_btn_login_ok() {
    if (get_account().empty()) return UIHinting::ShowHinting("请输入您的游戏账号");
    if (get_password().empty()) return UIHinting::ShowHinting("请输入游戏登录密码");
    closePopups(true);
}

void UILogon::on_btn_logon() {
    m_on_logon();
    ui::play_click();
}

}  // namespace hall
