// The lobby's header: the player, the money, and the buttons along the top edge.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace engine {
class BitmapLabel;
class Button;
class ImageView;
}  // namespace engine

namespace hall {

class UICustomImageEx;
class UILabelEx;
class UILobbyMenu;

class UILobbyTopBar : public Layout {
public:
    // Most of the header's buttons close the menu's popup.
    static UILobbyTopBar* create(UILobbyMenu* menu, Callback<> on_return);
    bool init() override;

    // The return button shows whether it leads back to the games or out of the account.
    void set_return_to_games(bool to_games);
    Widget* notice_dot() const { return m_notice_dot; }
    Widget* day_task_dot() const { return m_day_task_dot; }

private:
    void add_corner_buttons();
    void add_player();
    void add_money();
    BitmapLabel* add_money_plate(float x, const std::string& icon, void (UILobbyTopBar::*handler)());
    void add_first_recharge();
    void on_update_user_data();

    void on_btn_message();
    void on_btn_day_task();
    void on_btn_add_vip();
    void on_btn_head();
    void on_btn_add_gold();
    void on_btn_add_ingot();
    void on_btn_bank();
    void on_btn_first_shop();

    UILobbyMenu* m_menu = nullptr;
    Button* m_return = nullptr;
    Widget *m_notice_dot = nullptr, *m_day_task_dot = nullptr, *m_first_recharge = nullptr;
    UILabelEx* m_nickname = nullptr;
    ImageView* m_vip = nullptr;
    UICustomImageEx* m_head = nullptr;
    BitmapLabel *m_gold = nullptr, *m_ingot = nullptr;
};

}  // namespace hall
