/*
 * Lays out the profile page once in init() and afterwards only changes the widgets' contents and
 * visibility. The add_ methods create widgets and keep pointers to those that change; the show_
 * methods fill them from the shared store. A change of the player's data arrives as
 * update_self_data and leads to on_update_user_data(), while the account and phone lines are set
 * by show_account(). Binding and head upload are started from buttons here and finish in
 * callbacks, which refresh the parts they affect.
 */
#include "account/profile/ui_user_info.h"

#include <algorithm>
#include <span>

#include "account/forms/ui_change_password.h"
#include "account/forms/ui_change_user_type.h"
#include "account/forms/ui_real_name.h"
#include "account/log_out.h"
#include "account/profile/head_upload.h"
#include "account/profile/profile_look.h"
#include "account/profile/ui_change_user_name.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "lobby/logon/ui_phone_login.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"
#include "ui/popups/ui_layer_enter.h"
#include "ui/widgets/ui_custom_image.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {
namespace {

using namespace profile_look;

constexpr int head_side = 152;
// account_width is the room for the account line; show_account() shrinks a longer text to it.
constexpr float caption_x = 230, row_step = 37, account_width = 184;
// "1" hides the account.
constexpr const char* hide_setting = "show_account";

// A bar shorter than 15 % would not show its round end.
int bar_percent(std::int64_t gold, std::int64_t next_level_gold) {
    // The top level has -1 here, so this also keeps clamp() from getting an upper bound below its
    // lower one.
    if (next_level_gold <= 0) return 0;
    // Clamped before the multiplication, so negative gold gives 0 and gold beyond the next level
    // gives 100. The division drops fractions: 300 of 1000 gives 30, 50 of 1000 gives 5 and is
    // raised to 15, and 5 of 1000 gives 0, which stays 0.
    const auto percent = static_cast<int>(std::clamp<std::int64_t>(gold, 0, next_level_gold) * 100 / next_level_gold);
    return percent == 0 ? 0 : std::max(percent, 15);
}

// A bound button keeps its place but takes no more taps; its picture then only tells the state.
void show_binding(Button* button, bool bound, const std::string& unbound_picture, const std::string& bound_picture) {
    button->loadTextureNormal(picture(bound ? bound_picture : unbound_picture));
    button->setTouchEnabled(!bound);
}

void on_btn_change_password() {
    // A visitor account is sent to the form that changes its type instead of the password form.
    if (get_share_global_data()->is_visitor_account()) return UIChangeUserType::ShowChangeUserType(true);
    UIChangePassword::ShowChangePassword();
}

void on_btn_realname() { UIRealName::ShowRealName(true); }
void on_btn_get_vip_ok() { UIVipShop::ShowVipShop(true); }

}  // namespace

bool UIUserInfo::init() {
    if (!Layout::init()) return false;
    // Made before setSize(), so that onSizeChanged() has a picture to centre.
    m_back = ui::add_image(this, picture("info_gui_back"), {}, anchor::bottom_left);
    setSize({730, 400});
    m_account_shown = class_tools::to_int(get_share_global_data()->get_config_value(hide_setting, "0")) == 0;

    add_head();
    add_identity();
    add_rows();
    add_actions();

    // The page is complete at this point, as the update methods use nearly every widget without a
    // null check.
    ui::observe(this, notification::update_self_data, &UIUserInfo::on_update_user_data);
    on_update_user_data();
    // Called separately because on_update_user_data() leaves the account and phone texts alone.
    show_account();
    return true;
}

void UIUserInfo::onSizeChanged() {
    Layout::onSizeChanged();
    // m_back is null while Layout::init() runs. Its anchor is the bottom left corner, so the
    // difference of the centres puts it in the middle: a 700 x 380 picture on the 730 x 400 page
    // lands at {15, 10}.
    if (m_back) m_back->setPosition(getSize().centre() - m_back->getSize().centre());
}

// Drops an edit in progress by the same path as the cancel button of the question.
void UIUserInfo::on_reset_change_user_name() { m_nickname->on_btn_change_cancel(); }

void UIUserInfo::add_head() {
    const auto* store = get_share_global_data();
    m_head = ui::add(this, UICustomImage::create(), {117, 267});

    const auto frame = store->have_module_vip() ? picture("change_head_back") : "common_new/no_color.png";
    // Created without a sound because on_btn_change_head() plays the click itself, and only when
    // the VIP module makes the tap do something.
    auto* button =
        ui::add_plain_button(this, frame, {117, 265}, this, &UIUserInfo::on_btn_change_head, ui::Sound::none);
    button->loadTexturePressed(frame);
    // The substitute picture is stretched to the size of the head; the VIP frame keeps its own.
    if (!store->have_module_vip()) ui::stretch(button, {head_side, head_side});
    ui::set_shown(button, !store->is_SARFT());

    // Badge and praise plate are children of the button, so they are placed relative to it and
    // disappear along with it.
    auto* badge = ui::add_image(button, format("common/usercenter/vip%d.png", store->get_self_vip()), {-56, 56});
    badge->setVisible(store->have_module_vip());
    auto* plate = ui::add_image(button, picture("btn_praise"), {25, 58});
    m_praise_icon = ui::add_image(plate, picture("img_praise"), {}, anchor::right);
    m_praise = ui::add(plate, UIRichText::create("Arial", 22, {255, 255, 255}), {}, {0, -0.5f});
}

void UIUserInfo::add_identity() {
    ui::add_label(m_back, format("ID:%d", get_share_global_data()->user_data.user_id), 22, ink, {37, 124},
                  anchor::left);
    m_account = ui::add_label(m_back, "", 22, ink, {37, 94}, anchor::left);
    m_real_name = ui::add_button(m_back, picture("btn_smrz"), {110, 40}, &on_btn_realname);
    m_certified = ui::add_image(m_back, picture("aready_realname"), {105, 40});
    m_nickname = ui::add(m_back, UIChangeUserName::create(), {220, 216});
    m_eye = ui::add_button(m_back, picture("btn_eye_open"), {660, 35}, this, &UIUserInfo::on_btn_show_accout);
}

void UIUserInfo::add_rows() {
    const auto* store = get_share_global_data();
    // y walks down by row_step. With the shop the rows lie at 180, 143, 106, 69 and 32; without it
    // the ingot row is left out, and charm and phone move up to 106 and 69.
    float y = 180;
    m_gold = add_money_row("gold", y, store->is_SARFT() ? shop_tab::ingot : shop_tab::gold);
    add_level_row(y -= row_step);
    // m_ingot stays null without the shop, which on_update_user_data() checks before using it.
    if (store->have_module_shop()) m_ingot = add_money_row("ingot", y -= row_step, shop_tab::ingot);
    m_charm = add_text_row("label_charm", y - row_step, true);
    m_phone = add_text_row("label_phone", y - 2 * row_step, store->have_module_phone());
}

BitmapLabel* UIUserInfo::add_money_row(const std::string& fund, float y, int shop_tab) {
    ui::add_image(m_back, picture("label_" + fund), {caption_x, y}, anchor::left);
    auto* plate = ui::add_image(m_back, picture("img_gold_back"), {290, y}, anchor::left);
    ui::add_image(plate, picture("img_" + fund), {2, 0}, anchor::left);
    // The tab is captured by value, as the tap comes after this call has ended.
    auto* add = ui::add_button(plate, picture("img_add"), {194, 0}, [shop_tab] { UIShop::ShowTab(shop_tab); });
    add->setVisible(get_share_global_data()->have_module_shop());
    return ui::add_bitmap_label(plate, "common/usercenter/num_xxl.fnt", "", {39, 0}, anchor::left);
}

void UIUserInfo::add_level_row(float y) {
    ui::add_image(m_back, picture("label_leave"), {caption_x, y}, anchor::left);
    ui::add_image(m_back, picture("progress_back"), {395, y});
    m_level_bar = ui::add(m_back, LoadingBar::create(picture("progress")), {395, y});
    // Added before the white label and one unit lower, so it shows as a shadow beneath it. Both
    // need the same text, which show_level() gives them.
    m_progress_shadow = ui::add_label(m_back, "", 18, {40, 40, 40}, {395, y - 1});
    m_progress = ui::add_label(m_back, "", 18, {255, 255, 255}, {395, y});
    m_level = ui::add_label(m_back, "", 20, ink, {510, y}, anchor::left);
}

Label* UIUserInfo::add_text_row(const std::string& caption, float y, bool visible) {
    auto* image = ui::add_image(m_back, picture(caption), {caption_x, y}, anchor::left);
    image->setVisible(visible);
    // The label hangs on the caption picture, so hiding the caption hides the value too. The
    // pointer is valid either way, and callers can set the text of a hidden row.
    return ui::add_label(image, "", 20, ink, {65, 0}, anchor::left);
}

void UIUserInfo::add_actions() {
    const auto* store = get_share_global_data();
    std::vector<Button*> offered;
    // Each button is created even when it is not offered, because show_bindings() and
    // show_account() use the pointers unconditionally. It starts hidden, and on_btn_layout()
    // reveals the ones that get a place.
    const auto add_action = [&](const char* name, bool offer, ui::TapHandler handler) {
        auto* button = ui::add_button(this, picture(name), {}, std::move(handler));
        button->setVisible(false);
        if (offer) offered.push_back(button);
        return button;
    };
    // The order of these calls decides who gets a place, as the last ones win. With all five
    // offered, password, WeChat and phone remain; show-account needs at most three offers to be
    // seen.
    m_show_account = add_action("btn_hide_account", true, {this, &UIUserInfo::on_btn_show_accout});
    add_action("btn_change_account", true, &log_out::on_btn_relogon);
    add_action(store->is_visitor_account() ? "btn_alter_account" : "btn_change_password",
               !store->check_have_channel_login(), &on_btn_change_password);
    m_bind_wechat =
        add_action("btn_bind_wechat_1", store->have_module_bind_wechat(), {this, &UIUserInfo::on_btn_bind_wechat});
    m_award_mark = ui::add_image(m_bind_wechat, picture("award_mask"), {84, 22});
    m_bind_phone = add_action("btn_bind_phone_1", store->have_module_phone(), {this, &UIUserInfo::on_btn_change_phone});
    on_btn_layout(offered);
}

// The row has room for the last three; the eye stands in for the show-account button when that has none.
void UIUserInfo::on_btn_layout(const std::vector<Button*>& buttons) {
    constexpr std::size_t places = 3;
    const auto shown = std::min(buttons.size(), places);
    // Three buttons stand at x 116, 363 and 610; two stand at 240 and 487.
    float x = shown < places ? 240 : 116;
    // `shown` never exceeds the size of the vector, which last() requires.
    for (auto* button : std::span(buttons).last(shown)) {
        button->setVisible(true);
        button->setPosition({x, 0});
        x += 247;
    }
    // Read after the loop, since the loop is what makes m_show_account visible.
    m_eye->setVisible(!m_show_account->isVisible());
}

void UIUserInfo::on_update_user_data() {
    const auto& user = get_share_global_data()->user_data;
    m_gold->setText(class_tools::get_stringNum(user.body_gold));
    // Null when the page was built without the shop module.
    if (m_ingot) m_ingot->setText(class_tools::get_stringNum(user.ingot));
    m_charm->setText(std::to_string(user.charm));
    m_head->set_head(head_side, head_side, user.user_id, user.face_id, user.face_sex);
    show_bindings();
    show_praise();
    show_level();
    show_certification();
}

void UIUserInfo::show_account() {
    const auto& user = get_share_global_data()->user_data;
    // The mask has a fixed length, so it does not give away how long the hidden text is.
    const auto masked = [this](const std::string& text) { return m_account_shown ? text : "*******"; };
    m_show_account->loadTextureNormal(picture(m_account_shown ? "btn_hide_account" : "btn_show_account"));
    m_eye->loadTextureNormal(picture(m_account_shown ? "btn_eye_open" : "btn_eye_close"));
    m_account->setText("帐号:" + masked(class_tools::gbk2utf(user.accounts)));
    // Measured after setText(), because the width depends on the new text. A text 230 wide is
    // scaled to 0.8, while one of 150 stays at 1, as the scale is never raised above that.
    m_account->setScale(std::min(1.0f, account_width / m_account->getSize().width));
    // A missing phone number is reported as such even while the account is hidden.
    m_phone->setText(user.phone.empty() ? "未填写" : masked(user.phone));
}

void UIUserInfo::show_bindings() {
    const auto* store = get_share_global_data();
    show_binding(m_bind_phone, store->is_bind_phone(), "btn_bind_phone_1", "btn_bind_phone_2");
    show_binding(m_bind_wechat, store->is_bind_wechat(), "btn_bind_wechat_1", "btn_bind_wechat");
    // The award mark sits on the WeChat button and goes once the binding is done.
    m_award_mark->setVisible(!store->is_bind_wechat());
}

void UIUserInfo::show_praise() {
    // Set before the seam is computed, since the seam depends on the width of this text.
    m_praise->setText(format("赞<color value=0xffdadb7b>(%d)", get_share_global_data()->user_data.praise));
    // The icon ends where the text begins, and the pair is centred.
    const float seam = (m_praise_icon->getSize().width - m_praise->getSize().width) / 2;
    // The icon is anchored at its right edge and the text at its left. With an icon 30 wide and a
    // text 90 wide the seam is -30: the icon covers -60 to -30, the text -30 to 60.
    m_praise_icon->setPosition({seam, 0});
    m_praise->setPosition({seam, 0});
}

void UIUserInfo::show_level() {
    const auto* store = get_share_global_data();
    const auto gold = store->user_data.body_gold;
    const auto level = store->get_self_level_data();
    const int percent = bar_percent(gold, level.next_level_gold);
    // An empty bar is hidden altogether, which covers both a share below one percent and the top
    // level.
    m_level_bar->setVisible(percent > 0);
    m_level_bar->setPercent(percent);
    m_level->setText(level.level_name + format("(%d级)", level.level));

    // At the top there is no next amount to compare with, so the progress text is left blank.
    // Elsewhere the gold is written as it is, unlike the bar's clamped value.
    const bool at_top = level.next_level_gold == -1;
    const auto progress = at_top ? "" : std::to_string(gold) + "/" + std::to_string(level.next_level_gold);
    m_progress->setText(progress);
    m_progress_shadow->setText(progress);
}

void UIUserInfo::show_certification() {
    const auto* store = get_share_global_data();
    const bool offered = store->have_module(module_bit::real_name) && !store->is_SARFT();
    // At most one of the two shows; neither does when real-name certification is not offered.
    m_real_name->setVisible(offered && !store->is_certification());
    m_certified->setVisible(offered && store->is_certification());
}

void UIUserInfo::on_btn_change_head() {
    const auto* store = get_share_global_data();
    // Without the VIP module the button is still there but a tap does nothing, not even a sound.
    if (!store->have_module_vip()) return;
    ui::play_click();
    // Members go straight to the upload; others are asked whether they want to join.
    if (store->get_self_vip() > 0) return head_upload::start(this);
    UIMessageBoxEx::ShowMessageBox({.text = "只有会员才能上传自定义头像，是否立即开通？",
                                    .ok_text = "立即开通",
                                    .cancel_text = "稍后再说",
                                    .on_ok = &on_btn_get_vip_ok});
}

void UIUserInfo::on_btn_show_accout() {
    m_account_shown = !m_account_shown;
    // The setting says "hide", so the flag is stored inverted: shown becomes "0", hidden "1",
    // matching the test in init().
    get_share_global_data()->set_config_value(hide_setting, m_account_shown ? "0" : "1");
    show_account();
}

void UIUserInfo::on_btn_bind_wechat() {
    // True means that the login was started, and the result comes later through the callback.
    // False means no callback is counted on, so the player is told at once.
    if (class_tools::channel_wechat_login({this, &UIUserInfo::on_call_back_bind_wechat})) return;
    UIHinting::ShowHinting("微信绑定接口调用失败，请重试...");
}

void UIUserInfo::on_call_back_bind_wechat(int code, const std::string& wechat_code) {
    // Taken down before the code is looked at, so it goes on failure as well.
    UILayerEnter::ShowLayerEnter(false);
    if (code != 0) return UIHinting::ShowHinting("微信授权失败");
    WebCall(url_id::bind_wechat)
        .with("{WECHATID}", get_share_global_data()->get_wechat_appid())
        .with_encoded("{WECHATCODE}", wechat_code)
        .hint_failure("绑定微信失败...", "绑定微信失败（{STATUS}）", "解析绑定微信失败...")
        .strict([] { UIHinting::ShowHinting("解析绑定微信时发生错误..."); })
        .send(this, &UIUserInfo::on_wechat_bound);
}

void UIUserInfo::on_wechat_bound(const WebReply& reply) {
    auto* store = get_share_global_data();
    // Added to the store before show_bindings() reads it, so the button can change at once. The
    // reload that follows brings the server's own record.
    store->add_user_right(right_bit::wechat_bound);
    UIHinting::ShowHinting(reply.message);
    show_bindings();
    store->request_user_data();
}

void UIUserInfo::on_btn_change_phone() {
    // The popup is opened first and then given the callback; Instance() may still be null, in
    // which case there is nobody to call back.
    UIPhoneLogin::ShowPhoneLogin(true, UIPhoneLogin::type_binding);
    if (auto* popup = UIPhoneLogin::Instance())
        popup->set_bind_call_back({this, &UIUserInfo::on_call_back_update_userinfo});
}

void UIUserInfo::on_call_back_update_userinfo(int code) {
    // A nonzero code means the phone was not bound, and the page stays as it is.
    if (code != 0) return;
    show_bindings();
    show_account();
}

}  // namespace hall
