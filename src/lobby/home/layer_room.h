// The lobby: the header, the menu, and between them either the game panel or a group's room list.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace hall {

class room_entry;
class room_list_layer;
class UIBugle;
class UIFriendSystem;
class UIGamePanel;
class UILobbyMenu;
class UILobbyTopBar;

class layer_room : public Layout {
public:
    layer_room();
    ~layer_room() override;
    bool init() override;
    void onExit() override;

    // Game 0 selects the first tab.
    void show_room_list(int group_id, int game_id);
    // 0 while the game panel is shown.
    int current_group_id() const { return m_current_group_id; }

    void keyBackClicked();

private:
    void add_background();
    void add_lists();
    void add_panels();
    void observe_commands();
    void on_update(float seconds);

    void show_first_list();
    void show_game_list();
    void enter_room_list(int group_id);
    void leave_room_list();
    void open_room_list(int group_id, int game_id, float fade_seconds);
    void slide_bars_in();
    void bounce_bars();

    void on_show_hint();
    void play_welcome_messages();

    void on_btn_return();
    void on_check_return_account();
    void on_btn_change_account();
    void on_btn_return_ok();

    UILobbyTopBar* m_top_bar = nullptr;
    UILobbyMenu* m_menu = nullptr;
    UIBugle* m_bugle = nullptr;
    UIGamePanel* m_game_panel = nullptr;
    room_list_layer* m_room_list = nullptr;
    UIFriendSystem* m_friends = nullptr;
    RefPtr<room_entry> m_entry;
    int m_current_group_id = 0;
    int m_came_from_scene = 0;
};

}  // namespace hall
