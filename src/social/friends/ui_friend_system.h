// The friend system of the lobby and of a game: a bubble, the side panel that it opens, and the receiver of the push
// server's friend traffic, which it fetches, stores and hands to the panel's three pages.
#pragma once

#include "core/protocol/game_push.h"
#include "engine/widgets/layout.h"

namespace hall {

class FriendBubble;
class UIFriendChat;
class UIFriendList;
class UIFriendRecommend;
struct WebReply;

class UIFriendSystem : public Layout, public class_friend_callback {
public:
    // The scene places it. It stays hidden for 0.2 s, and then calls init_sql_data.
    static UIFriendSystem* create() { return make<UIFriendSystem>(); }
    bool init() override;
    void onExit() override;

    // False, within those 0.2 s, keeps it out of this scene. Later it has no effect.
    // Whether the bubble comes out once the scene has settled.
    void set_visible(bool visible) { m_bool_show = visible; }
    bool is_to_be_shown() const { return m_bool_show; }
    // Shows the bubble, takes over the friend traffic, and tidies the stored dialogues.
    void init_sql_data();

    void on_back_message(int sub, const std::string& text) override;
    void on_back_update_message(int kind) override;
    void on_back_chat_delivered() override;
    void on_back_user_talk(const struct_friend_chat& line) override;
    void on_back_delete_user(int user_id) override;
    void on_back_status(const std::vector<int>& online_ids) override;

private:
    enum class Tab { none, chat, list, recommend };

    void build_panel();
    Widget* add_tab(const std::string& name, float x, Callback<Widget*> handler);
    void schedule_once_init();
    void tidy_dialogues();

    void show_system();
    void show_system_end();
    void hide_system();
    void select_tab(Tab tab);
    void on_btn_chat();
    void on_btn_list();
    void on_do_new_dialogue(const Notification& notification);
    void on_do_show_recommend() { select_tab(Tab::recommend); }

    void request_chat();
    void request_applications();
    void request_list();
    void on_http_friend_chat(const WebReply& reply);
    void on_http_friend_apply(const WebReply& reply);
    void on_http_friend_list(const WebReply& reply);
    void take_line(const struct_friend_chat& line);

    FriendBubble* m_bubble = nullptr;
    Widget *m_mask = nullptr, *m_panel = nullptr, *m_close_area = nullptr, *m_chat_point = nullptr;
    Widget *m_chat_tab = nullptr, *m_list_tab = nullptr, *m_recommend_tab = nullptr;
    UIFriendChat* m_chat = nullptr;
    UIFriendList* m_list = nullptr;
    UIFriendRecommend* m_recommend = nullptr;
    Tab m_tab = Tab::none;
    bool m_bool_show = true;
    int m_closed_z_order = 0;
    int m_list_fetches = 0;  // under way
};

}  // namespace hall
