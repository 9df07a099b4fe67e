/*
 * Offers a player short of beans the shop, a share on WeChat, or both, depending on the modules.
 * The popup is built once, and showredpackethint() arranges it anew at each opening. A successful
 * share leads from the host's callback to a signed claim, whose reply is shown before the player's
 * data is reloaded.
 */
#include "account/rewards/ui_redpacket_hint.h"

#include "account/rewards/signed_claim.h"
#include "core/store/global_data.h"
#include "shop/window/ui_shop.h"
#include "social/share/wechat_share.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int beans_share_message = 15, beans_picture = 3;
constexpr int button_y = -122;

std::string picture(const std::string& name) { return "common_new/ui_redpacket_hint/" + name + ".png"; }

}  // namespace

void UIRedpacketHint::ShowRedpacketHint() {
    const auto* store = get_share_global_data();
    // With neither way to get beans the popup would have no button, so a plain hint replaces it.
    if (!store->have_module_beans_shop() && !store->have_module_share_wechat())
        return UIHinting::ShowHinting("金豆不足");
    auto* popup = ui::instance<UIRedpacketHint>();
    // Arranged only if the popup exists and did open.
    if (popup && popup->openPopups(false)) popup->showredpackethint();
}

bool UIRedpacketHint::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui(picture("gui"));
    SetSizeP({566, 360});
    auto* frame = GetPopupGui();
    m_picture = ui::add_image(frame, picture("img_bg_1"), {0, 12});
    m_share = ui::add_button(frame, picture("btn_share"), {}, this, &UIRedpacketHint::on_btn_share);
    m_shop = ui::add_button(frame, picture("btn_shop"), {}, [] { UIShop::ShowTab(shop_tab::beans); });
    m_text_back = ui::add_image(frame, picture("img_label_bg"), {107, 85});
    m_text = ui::add_label(m_text_back, "", 24, {253, 239, 208});
    return true;
}

void UIRedpacketHint::showredpackethint() {
    const auto* store = get_share_global_data();
    const bool shop = store->have_module_beans_shop(), share = store->have_module_share_wechat();
    // Two buttons stand at -126 and 126; a single one has spread 0 and stands in the middle.
    const int spread = shop && share ? 126 : 0;
    m_picture->loadTexture(picture(share ? "img_bg_1" : "img_bg_2"));
    m_share->setPosition({-spread, button_y});
    m_share->setVisible(share);
    m_shop->setPosition({spread, button_y});
    m_shop->setVisible(shop);

    // The number of beans comes from the player's data, so the text is rebuilt at each opening.
    const auto text = class_tools::string_replace_key_with_integer(store->get_common_message_value(beans_share_message),
                                                                   "{COUNT}", store->user_data.share_beans_count);
    m_text->setTextEx(text, 270, text_fit::wrap);
    // The label is a child of this plate, so both vanish when sharing is off or the message is
    // empty.
    m_text_back->setVisible(share && !text.empty());
}

void UIRedpacketHint::on_btn_share() {
    const class_tools::host_callback on_answer{this, &UIRedpacketHint::on_share_callback};
    struct_share_wechat setting;
    get_share_global_data()->get_share_wechat_type_ver(share_id::timeline, setting);
    // A type other than picture_type ends in the text share below. Both ways report to the same
    // callback.
    if (setting.type == wechat_share::picture_type) {
        const wechat_share::cached_picture poster{.share_type = beans_picture,
                                                  .file = "share_3_{GAMEID}.jpg",
                                                  .version_key = "share_wechat3_{GAMEID}",
                                                  .version = setting.version};
        return wechat_share::share_picture(poster, wechat_share::timeline, on_answer);
    }
    wechat_share::share_text(wechat_share::daily_text(wechat_share::timeline_message), wechat_share::timeline,
                             on_answer);
}

void UIRedpacketHint::on_share_callback(int code, const std::string&) {
    // A nonzero code stops here, so no award is claimed for a share that did not succeed.
    if (code != 0) return wechat_share::hint_not_shared(code);
    UIHinting::ShowHinting("分享成功");
    request_wechat_award(claim_type::beans_share);
}

void UIRedpacketHint::request_wechat_award(int type) {
    // Static, so claims made through this method count as one purpose and do not run side by side.
    static request_purpose claims;
    signed_claim(url_id::signed_award, type).one_at_a_time(claims).send(this, [](const WebReply& reply) {
        UIHinting::ShowHinting(reply.message);
        get_share_global_data()->request_user_data();
    });
}

}  // namespace hall
