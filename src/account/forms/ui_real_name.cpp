/*
 * Collects a player's real name and identity card number and sends them to be certified. Both
 * fields must be filled in before a request is made. On success the certified right is added to
 * the local store at once, so the player need not log on again for it, and the popup closes.
 */
#include "account/forms/ui_real_name.h"

#include "core/store/global_data.h"
#include "ui/panel.h"

namespace hall {

void UIRealName::ShowRealName(bool show) {
    auto* popup = ui::instance<UIRealName>();
    if (!popup) return;
    if (!show) {
        popup->closePopups(false);
    } else if (!popup->openPopups(false)) {
        // A popup that openPopups declines to open is brought to the front instead, so the request
        // to show it still has a visible result.
        ui::raise_to_top(popup);
    }
}

bool UIRealName::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({506, 319});
    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_real_name.png");
    auto* notice = ui::add_image(frame, "common_new/user_center/hint_back.png", {0, 119.5f});
    ui::add_label(notice, "我们不会泄漏您的资料，请放心填写。", 20, {154, 84, 32});
    m_name = add_row("user_imge.png", "请输入真实姓名", "真实姓名是您权益的重要保证，请务必正确填写。", 70);
    m_number = add_row("idcard_image.png", "请输入身份证号码", "请如实填写您的15位或18位身份证号码。", -10);
    ui::add_button(frame, "common_new/user_center/btn_msyz.png", {0, -105}, this, &UIRealName::on_btn_ok);
    return true;
}

// Rows here carry a red star and a note below the field. The back is 420 wide from x -210, so it
// is centred. The box runs from 45 to 395, just short of the star at 400.
UIEditBox* UIRealName::add_row(const std::string& icon, const std::string& placeholder, const std::string& note,
                               float y) {
    const std::string folder = "common_new/user_center/";
    auto* back = ui::add_nine_slice(GetPopupGui(), folder + "edit_back.png", {420, 50}, {-210, y}, anchor::left);
    ui::add_image(back, folder + icon, {10, 0}, anchor::left);
    ui::add_label(back, "*", 28, {255, 0, 0}, {400, -2}, anchor::left);
    ui::add_label(back, note, 18, {177, 122, 86}, {15, -40}, anchor::left);
    return ui::add_edit_box(back, placeholder, 28, {185, 143, 89}, {350, 40}, {45, -20});
}

void UIRealName::on_btn_ok() {
    const auto name = m_name->getText(), number = m_number->getText();
    // The name comes first: with both fields empty, only its hint is shown.
    if (name.empty()) return UIHinting::ShowHinting("请输入您的真实姓名");
    if (number.empty()) return UIHinting::ShowHinting("请输入您的身份证号码");
    WebCall(url_id::real_name)
        .with_encoded("{NEWIDCARD}", number)
        .with_encoded("{REALNAME}", name)
        .busy()
        .hint_failure("实名认证失败...", "实名认证失败...({STATUS})", "解析实名认证失败...")
        .strict([] { UIHinting::ShowHinting("解析实名认证时发生错误..."); })
        .send(this, &UIRealName::on_certified);
}

void UIRealName::on_certified(const WebReply& reply) {
    auto* store = get_share_global_data();
    UIHinting::ShowHinting(reply.message);
    // The right is added before update_user_data, so that the update already works with the
    // certified player.
    store->add_user_right(right_bit::certified);
    store->update_user_data();
    closePopups(false);
}

}  // namespace hall
