// The middle of the lobby: the notices on the left, and pages of game buttons on the right.
#pragma once

#include "core/hall.h"
#include "engine/widgets/page_view.h"

namespace hall {

class UINoticePager;

class UIGamePanel : public Layout {
public:
    static UIGamePanel* create() { return make<UIGamePanel>(); }
    bool init() override;

    // Is told the group whose room list the player wants.
    void setGameItemCallBack(Callback<int> callback) { m_on_group = std::move(callback); }
    void show_game_item();
    void hide_game_item();

private:
    void add_game_pages(float margin);
    void on_btn_gameitem(int group_id);
    void on_btn_next();

    UINoticePager* m_notices = nullptr;
    PageView* m_game_pager = nullptr;
    Callback<int> m_on_group;
    bool m_busy = false;  // from a button's tap until the panel comes back
};

}  // namespace hall
