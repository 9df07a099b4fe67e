// The profile page of the user centre: the player's own record, and the buttons that manage the account.
#pragma once

#include <vector>

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace engine {
class BitmapLabel;
class Button;
class ImageView;
class Label;
class LoadingBar;
}  // namespace engine

namespace hall {

class UIChangeUserName;
class UICustomImage;
class UIRichText;
struct WebReply;

// Widgets are reached through plain pointers that init() fills; they are null before it, and
// methods other than onSizeChanged() count on it having run.
class UIUserInfo : public Layout {
public:
    static UIUserInfo* create() { return make<UIUserInfo>(); }
    bool init() override;

    void on_reset_change_user_name();

protected:
    // Can run during Layout::init(), before the background exists.
    void onSizeChanged() override;

private:
    void add_head();
    void add_identity();
    void add_rows();
    // `fund` completes the picture names, so "gold" needs label_gold and img_gold. Returns the
    // label for the amount.
    BitmapLabel* add_money_row(const std::string& fund, float y, int shop_tab);
    void add_level_row(float y);
    Label* add_text_row(const std::string& caption, float y, bool visible);
    void add_actions();
    // Takes the offered buttons in order of rising priority.
    void on_btn_layout(const std::vector<Button*>& buttons);

    void on_update_user_data();
    // Applies m_account_shown to the account, the phone number and both toggle pictures.
    void show_account();
    void show_bindings();
    void show_praise();
    void show_level();
    void show_certification();

    void on_btn_change_head();
    void on_btn_show_accout();
    void on_btn_bind_wechat();
    // `code` is 0 on success, and only then is `wechat_code` used.
    void on_call_back_bind_wechat(int code, const std::string& wechat_code);
    void on_wechat_bound(const WebReply& reply);
    void on_btn_change_phone();
    void on_call_back_update_userinfo(int code);

    ImageView *m_back = nullptr, *m_praise_icon = nullptr, *m_award_mark = nullptr, *m_certified = nullptr;
    UICustomImage* m_head = nullptr;
    UIRichText* m_praise = nullptr;
    UIChangeUserName* m_nickname = nullptr;
    BitmapLabel *m_gold = nullptr, *m_ingot = nullptr;  // no ingots without the shop
    LoadingBar* m_level_bar = nullptr;
    Label *m_progress = nullptr, *m_progress_shadow = nullptr, *m_level = nullptr;
    Label *m_account = nullptr, *m_charm = nullptr, *m_phone = nullptr;
    // m_eye and m_show_account trigger the same toggle, and on_btn_layout() leaves just one of
    // them visible.
    Button *m_eye = nullptr, *m_show_account = nullptr, *m_bind_wechat = nullptr, *m_bind_phone = nullptr;
    Button* m_real_name = nullptr;
    // Mirrors the saved setting, which init() reads and the toggle writes back.
    bool m_account_shown = true;
};

}  // namespace hall
