// The reward centre: one list of everything for which the player can get something. It belongs to the lobby layer, and
// keeps the red dot of its button there.
#pragma once

#include <array>
#include <vector>

#include "core/store/ids.h"
#include "ui/kit/taps.h"
#include "ui/popups/ui_popups.h"

namespace engine {
class ScrollView;
}

namespace hall {

class UITaskGuideItem;
class WebCall;
struct WebReply;

class UITaskGuide : public UIPopups {
public:
    static UITaskGuide* create() { return make<UITaskGuide>(); }
    bool init() override;

    void set_tips(Widget* red_dot) { m_red_dot = red_dot; }
    void update_tips();

private:
    using Rows = std::vector<UITaskGuideItem*>;
    struct RowLook;

    void add_rows();
    void add_vip_rows();
    UITaskGuideItem* add_row(const RowLook& look, ui::TapHandler action, ui::Sound sound = ui::Sound::click);

    void on_update_user_data();
    void layout();
    Rows select_rows();
    void select_vip_rows(Rows& rows);
    bool prepare_comment_row();
    bool prepare_update_row();
    void prepare_vip_award_row(int level);
    void place_rows(Rows rows);
    void on_btn_luck_wheel();

    // ui_task_guide_claims.cpp
    WebCall claim_for(UITaskGuideItem* row, WebCall claim);
    void request_vip_award(int level);
    void on_http_vip_award(UITaskGuideItem* row, int gold);
    void request_comment_award();
    void on_btn_update();
    void request_client_award();
    void request_once(UITaskGuideItem* row, int type, const char* name, const Callback<>& mark_handled);
    void request_wechat_award();
    void on_btn_timeline();
    void on_wechat_share_callback(int code, const std::string&);
    void on_btn_invite();

    static constexpr auto claim_button = "btn_item_19", claimed_button = "btn_item_27", share_button = "btn_item_15";
    static constexpr auto update_setting = "update_version", comment_setting = "comment_award";

    ScrollView* m_list = nullptr;
    Rows m_rows;
    UITaskGuideItem *m_tasks = nullptr, *m_comment = nullptr, *m_update = nullptr, *m_timeline = nullptr;
    UITaskGuideItem *m_invite = nullptr, *m_first_charge = nullptr, *m_bind = nullptr, *m_luck_wheel = nullptr;
    UITaskGuideItem *m_vip_offer = nullptr, *m_vip_sign_in = nullptr;
    std::array<UITaskGuideItem*, fund_id::vip_level_count> m_vip_awards{};
    bool m_timeline_shared = false;  // and its reward not yet claimed
    WeakRef<Widget> m_red_dot;
};

}  // namespace hall
