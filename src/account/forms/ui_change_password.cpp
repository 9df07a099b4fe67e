/*
 * Checks a password typed twice and sends it by one of two requests. The optional m_reset, set at
 * each opening, decides which: empty means the player's own password, otherwise the reset of the
 * named user's. Only a change of one's own password updates the session's user data and the saved
 * account, while a reset just reports success and closes.
 */
#include "account/forms/ui_change_password.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/panel.h"

namespace hall {
namespace {

// Null when the password will do.
const char* objection_to(const std::string& password, const std::string& repeated) {
    // Compared first, so the checks below need to look at one text only. The length is counted in
    // bytes and both ends are allowed: 3 is refused, 4 and 16 pass, 17 is refused.
    if (password != repeated) return "请确保两次输入的密码一致";
    if (password.empty()) return "密码不能为空";
    if (password.size() < 4 || password.size() > 16) return "密码必须为4到16位字符串";
    if (!class_tools::is_simple_characters(password)) return "密码中不允许有中文和特殊字符";
    return nullptr;
}

// The part that both requests share. It takes a finished address instead of an id, because a reset
// must fill in its user beforehand; the caller adds what is left and sends.
WebCall password_call(std::string address, const std::string& password) {
    return WebCall(std::move(address))
        .with("{NEWPASSWORD}", password)
        .busy()
        .hint_failure("修改密码失败...", "修改密码失败...({STATUS})", "解析修改密码失败...")
        .strict([] { UIHinting::ShowHinting("解析修改密码时发生错误..."); });
}

}  // namespace

void UIChangePassword::ShowChangePassword() { open({}); }

void UIChangePassword::ShowResetPassword(int user_id, const std::string& phone, const std::string& code) {
    open(Reset{user_id, phone, code});
}

void UIChangePassword::open(std::optional<Reset> reset) {
    auto* popup = ui::instance<UIChangePassword>();
    // The purpose is replaced only when the popup really opens, so a refused call cannot turn a
    // form in use from a change into a reset. An empty value also clears the reset of an earlier
    // opening.
    if (popup && popup->openPopups(false)) popup->m_reset = std::move(reset);
}

bool UIChangePassword::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({566, 358});
    ui::add_title(GetPopupGui(), "common_new/title/title_change_password.png");
    m_password = add_password_row("输入你的新密码", {440, 60}, 81);
    m_repeat = add_password_row("再次输入新密码", {440, 60}, -9);
    ui::add_button(GetPopupGui(), "common_new/btn/btn_quick_modify.png", {0, -115}, this,
                   &UIChangePassword::on_btn_change_ok);
    // This popup closes as soon as the button is touched.
    close_button()->setTouchListener({this, &UIChangePassword::on_btn_close});
    return true;
}

void UIChangePassword::on_btn_change_ok() {
    const auto password = m_password->getText();
    if (const char* objection = objection_to(password, m_repeat->getText())) return UIHinting::ShowHinting(objection);
    // Passed by reference to the member, which is safe to read here because the request is put
    // together before the call returns.
    if (m_reset) return request_reset(*m_reset, password);
    request_change(password);
}

void UIChangePassword::request_change(const std::string& password) {
    // The lambda keeps its own copy of the typed password, since the reply comes after this method
    // has returned and the field may have changed by then.
    password_call(get_share_global_data()->make_url(url_id::password_change), password)
        .send(this, [this, password](const WebReply& reply) { on_password_changed(reply, password); });
}

void UIChangePassword::request_reset(const Reset& reset, const std::string& password) {
    auto* store = get_share_global_data();
    const auto pattern = store->get_raw_url(url_id::password_reset);
    // Without an address there is nothing to fill in, so no request is made and the popup stays
    // open.
    if (pattern.empty()) return;
    // The user is named first, or the session's own id would take the place.
    const auto address =
        store->make_url(class_tools::string_replace_key_with_integer(pattern, "{USERID}", reset.user_id));
    password_call(address, password)
        .with_encoded("{PHONE}", reset.phone)
        .with_encoded("{CODE}", reset.code)
        .send(this, [this] {
            // Leaves the session's user and the saved account alone: the reset is for the user id
            // that the caller gave.
            UIHinting::ShowHinting("密码重置成功");
            closePopups(false);
        });
}

void UIChangePassword::on_password_changed(const WebReply& reply, const std::string& typed) {
    const auto password = reply.data["newpwd"].str(), digest = reply.data["newpwd_md5"].str();
    auto& user = get_share_global_data()->user_data;
    // A reply that leaves them out must not wipe the saved password.
    user.password = password.empty() ? typed : password;
    // Must follow the line above: when the reply has no digest, it is computed from the password
    // just stored, so that the two agree.
    user.password_md5 = digest.empty() ? class_tools::md5(user.password) : digest;
    // Saves the password that the reply settled on, which can differ from the typed one.
    class_tools::set_persistence_account(user.accounts, user.password);
    UIHinting::ShowHinting(reply.message);
    closePopups(false);
}

}  // namespace hall
