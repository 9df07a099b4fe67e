// The player card of the game scene: a player's record, and what can be done to that player or with the own props.
#pragma once

#include <set>

#include "ui/popups/ui_popups.h"

namespace engine {
class BitmapLabel;
class Label;
}  // namespace engine

namespace hall {

class UICustomImage;
class UIGameGiftPage;
class UIGamePropPage;
class UIRichText;
struct tagUserData;

class UIGameUserInfo : public UIPopups {
public:
    using GiftCallback = Callback<int, int>;  // the gift's index, and how many

    static void ShowGameUserInfo(bool report_allowed, int user_id, GiftCallback on_gift);
    static void InitGameUserInfoStyle(const std::string& /*style*/) { Instance(); }
    // Null outside the game scene.
    static UIGameUserInfo* Instance();
    bool init() override;

    // For the game frame.
    int get_curr_user_id() const { return m_user_id; }
    void on_update_user_data();
    void forget_praises() { m_praised.clear(); }
    void clear_pending_kick() { m_kick_pending = false; }

private:
    void add_head();
    void add_rows();
    void add_praise();
    void add_actions();
    void add_pages();

    void show_game_user_info(bool report_allowed, int user_id, GiftCallback on_gift);
    void show_record(const tagUserData& user, bool opening);
    void show_actions(bool own, bool report_allowed);
    void dismiss();

    void on_touch_event();
    void on_btn_praise();
    void on_btn_kick();
    void on_btn_report();
    void on_btn_add();
    void on_btn_gift(int index, int count);

    int m_user_id = 0;
    bool m_kick_pending = false;
    std::set<int> m_praised;  // since the table's last game started
    GiftCallback m_on_gift;

    UICustomImage* m_head = nullptr;
    ImageView *m_area = nullptr, *m_sex = nullptr, *m_vip = nullptr, *m_money_icon = nullptr;
    BitmapLabel* m_money = nullptr;
    Label *m_nickname = nullptr, *m_rank = nullptr, *m_score = nullptr, *m_win_rate = nullptr, *m_record = nullptr;
    Label *m_charm = nullptr, *m_praise_count = nullptr, *m_intimacy = nullptr;
    UIRichText* m_own_praise = nullptr;
    Widget *m_praise = nullptr, *m_report = nullptr, *m_kick = nullptr, *m_add = nullptr;
    UIGameGiftPage* m_gift_page = nullptr;
    UIGamePropPage* m_prop_page = nullptr;
};

}  // namespace hall
