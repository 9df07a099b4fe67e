// The popup of the private rooms, with a tab each to create one, to enter one by its code, and to list one's own.
#pragma once

#include "ui/popups/ui_control.h"

namespace hall {

class UICreatePrivate;
class UIMyPrivateRoom;

class UIPrivateRoom : public UIControl {
public:
    static constexpr int create_tab = 0, enter_tab = 1, my_rooms_tab = 2;

    static void ShowPrivateRoom(bool show, int game_id);

    bool init() override;
    void on_btn_touch_index(int tab) override;

private:
    bool check_have_game_private_config(int game_id);

    Widget* m_create_footer = nullptr;
    UICreatePrivate* m_create_page = nullptr;
    UIMyPrivateRoom* m_my_rooms_page = nullptr;
};

}  // namespace hall
