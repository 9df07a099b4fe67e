/*
 * Turns a guest into a registered player: checks the chosen name and password, sends them, and
 * saves them once the server agrees. The player is then asked to log on again, and the message
 * box's button leads back to the logon scene with automatic logon switched on. The session's user
 * data is not changed here.
 */
#include "account/forms/ui_change_user_type.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/panel.h"

namespace hall {
namespace {

// The name and the password differ only in their shortest length, 4 and 6; both may have up to 16.
// A text of 5 will do as a name but not as a password, and an empty one fails either way.
bool is_credential(const std::string& text, std::size_t shortest) {
    return class_tools::is_simple_characters(text) && text.size() >= shortest && text.size() <= 16;
}

void on_success_ok() {
    auto* store = get_share_global_data();
    // Set before leaving, so that the logon scene already finds it and can use the account saved
    // by on_registered.
    store->set_auto_logon(true);
    store->return_to_logon();
}

}  // namespace

void UIChangeUserType::ShowChangeUserType(bool show) {
    if (auto* popup = ui::instance<UIChangeUserType>()) show ? popup->openPopups(false) : popup->closePopups(false);
}

bool UIChangeUserType::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({495, 308});
    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_change_type.png");
    m_account = add_row("scene_logon/user_mask.png", "请设置登录帐号", {400, 55}, 76);
    m_password = add_password_row("请设置登录密码", {400, 55}, 1);
    ui::add_label(frame, "修改后，将可以使用修改的账号密码登录游戏哦~", 18, {185, 143, 89}, {0, -46});
    ui::add_button(frame, "common_new/btn/btn_quick_modify.png", {0, -100}, this, &UIChangeUserType::on_btn_change_ok);
    return true;
}

void UIChangeUserType::on_btn_change_ok() {
    const auto account = m_account->getText(), password = m_password->getText();
    // The name is checked first and each failure returns, so one hint is shown at a time and
    // nothing is sent until both will do.
    if (!is_credential(account, 4)) return UIHinting::ShowHinting("帐号必须由4到16位数字或字母组成");
    if (!is_credential(password, 6)) return UIHinting::ShowHinting("密码必须由6到16位数字或字母组成");
    WebCall(url_id::account_change)
        .with("{NEWACCOUNTS}", account)
        .with("{NEWPASSWORD}", password)
        .busy()
        .hint_failure("修改账号失败...", "修改账号失败...({STATUS})", "解析修改账号失败...")
        .strict([] { UIHinting::ShowHinting("解析游客转正时发生错误..."); })
        .send(this,
              [this, account, password](const WebReply& reply) { on_registered(account, password, reply.message); });
}

void UIChangeUserType::on_registered(const std::string& account, const std::string& password,
                                     const std::string& message) {
    // Saved before the box appears, so that the new account is kept even if the player never
    // presses its button.
    class_tools::set_persistence_account(account, password);
    // The button calls a free function, which does not depend on this popup; the popup is hidden
    // on the next line.
    UIMessageBoxEx::ShowMessageBox({.text = message, .ok_text = "重新登录", .on_ok = &on_success_ok});
    ui::set_shown(this, false);
}

}  // namespace hall
