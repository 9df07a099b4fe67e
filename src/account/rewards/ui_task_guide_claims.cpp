// What the reward centre's buttons share and claim.
#include "account/rewards/signed_claim.h"
#include "account/rewards/ui_task_guide.h"
#include "account/rewards/ui_task_guide_item.h"
#include "core/store/global_data.h"
#include "social/share/wechat_share.h"
#include "ui/effects/ui_gold_rain.h"
#include "ui/kit/pages.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int still_claimable = 10;  // any other refusal is final
constexpr int comment_handled = 2;
constexpr int timeline_picture = 1, invite_picture = 2;  // the picture service numbers them the other way round

void celebrate(const std::string& hint) {
    get_share_global_data()->request_user_data();
    UIHinting::ShowHinting(hint);
    ui::play_award();
    UIGoldRain::ShowGoldRain();
}

void celebrate_award(const WebReply& reply, const std::string& name) {
    const auto reward = reply.data.is_number() ? std::to_string(reply.data.i64()) : reply.data.str();
    celebrate(reply.data.is_null() ? "已成功领取奖励！" : "已成功领取" + reward + name);
}

// False when the operator wants this share to be a link.
bool share_as_picture(int id, int picture, int scene, const class_tools::host_callback& on_answer) {
    struct_share_wechat setting;
    get_share_global_data()->get_share_wechat_type_ver(id, setting);
    if (setting.type != wechat_share::picture_type) return false;
    wechat_share::share_picture({.share_type = picture,
                                 .file = format("share_%d_{GAMEID}.png", id),
                                 .version_key = format("share_wechat_%d_{GAMEID}", id),
                                 .version = setting.version},
                                scene, on_answer);
    return true;
}

void on_share_callback(int code, const std::string&) {
    code == 0 ? UIHinting::ShowHinting("分享成功") : wechat_share::hint_not_shared(code);
}

}  // namespace

WebCall UITaskGuide::claim_for(UITaskGuideItem* row, WebCall claim) {
    static request_purpose claims;
    row->set_claiming(true);
    return claim.one_at_a_time(claims).on_finish({this, [this, row] {
                                                      row->set_claiming(false);
                                                      update_tips();
                                                  }});
}

void UITaskGuide::request_vip_award(int level) {
    auto* row = m_vip_awards[level - 1];
    struct_vip_data vip;
    get_share_global_data()->get_vip_data_by_id(fund_id::vip(level), vip);
    claim_for(row, WebCall(url_id::vip_award))
        .with("{TYPE}", fund_id::vip(level))
        .on_refusal([](const WebReply& reply) { UIHinting::ShowHinting(reply.message); })
        .send(this, [this, row, gold = vip.award] { on_http_vip_award(row, gold); });
}

void UITaskGuide::on_http_vip_award(UITaskGuideItem* row, int gold) {
    row->set_button(claimed_button, false);
    celebrate(format("已成功领取%d金币会员奖励", gold));
}

void UITaskGuide::request_comment_award() {
    request_once(m_comment, claim_type::comment, "评论奖励",
                 [] { get_share_global_data()->set_config_int(comment_setting, comment_handled); });
}

void UITaskGuide::on_btn_update() {
    get_share_global_data()->is_newest_version() ? request_client_award() : open_update_page();
}

void UITaskGuide::request_client_award() {
    request_once(m_update, claim_type::client_update, "更新奖励", [] {
        auto* store = get_share_global_data();
        store->set_config_int(update_setting, store->newest_version);
    });
}

// A reward whose row goes once the server has granted it, or refused it for good.
void UITaskGuide::request_once(UITaskGuideItem* row, int type, const char* name, const Callback<>& mark_handled) {
    const auto on_answer = [this, name, mark_handled](const WebReply& reply) {
        if (reply.code != still_claimable) mark_handled();
        reply.ok() ? celebrate_award(reply, name) : UIHinting::ShowHinting(reply.message);
        on_update_user_data();
    };
    claim_for(row, signed_claim(url_id::signed_award, type)).on_refusal({this, on_answer}).send(this, on_answer);
}

void UITaskGuide::request_wechat_award() {
    m_timeline_shared = false;
    m_timeline->set_button(share_button);
    claim_for(m_timeline, signed_claim(url_id::signed_award, claim_type::timeline_share))
        .send(this, [](const WebReply& reply) { celebrate_award(reply, "分享奖励"); });
}

void UITaskGuide::on_btn_timeline() {
    if (m_timeline_shared) return request_wechat_award();
    ui::play_click();
    const class_tools::host_callback on_answer{this, &UITaskGuide::on_wechat_share_callback};
    if (share_as_picture(share_id::timeline, timeline_picture, wechat_share::timeline, on_answer)) return;
    wechat_share::share_text(wechat_share::daily_text(wechat_share::timeline_message), wechat_share::timeline,
                             on_answer);
}

void UITaskGuide::on_wechat_share_callback(int code, const std::string& text) {
    on_share_callback(code, text);
    if (code != 0) return;
    m_timeline_shared = true;
    m_timeline->set_button(claim_button);
}

void UITaskGuide::on_btn_invite() {
    if (share_as_picture(share_id::friend_invite, invite_picture, wechat_share::chat, &on_share_callback)) return;
    const auto& title = get_share_global_data()->wechat_daily_title;
    const auto description = wechat_share::daily_text(wechat_share::invite_message);
    if (!wechat_share::share_link(title, description, wechat_share::chat, &on_share_callback)) {
        UIHinting::ShowHinting("微信邀请接口调用失败，请重试...");
    }
    ui::play_click();
}

}  // namespace hall
