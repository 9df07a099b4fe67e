// The friend panel's chat page: a column of partners, the conversation with the chosen one, and the send bar.
#pragma once

#include <deque>
#include <map>

#include "core/hall.h"
#include "core/store/records.h"
#include "engine/widgets/scroll_view.h"

namespace hall {

class FriendDialogue;
class FriendItem;
class UIEditBox;

class UIFriendChat : public Layout {
public:
    static UIFriendChat* create() { return make<UIFriendChat>(); }
    bool init() override;

    // Fills the column from the stored dialogues. Until then lines are ignored: they are in the database.
    void init_friend_dialogue();
    void show_friend_chat(bool show);
    // Moves the partner to the top and opens the conversation.
    void add_talk(int user_id);
    void user_talk(const struct_friend_chat& line);
    // 0 when there is none.
    int get_curr_chat_id() const;

    void on_back_status(const std::vector<int>& online_ids);
    // 0 stands for every friend but the system account.
    void on_delete_user(int user_id);
    // Catches up with friends whose lines came before the list that names them.
    void on_friends_changed();
    // The oldest line awaiting an answer was delivered, or refused: then the player gets back what was typed.
    void on_line_delivered();
    void on_line_refused();
    // Its answer went with the connection: the player gets back what was typed, and is told.
    void on_line_lost();

private:
    void build_send_bar();
    FriendItem* find_partner(int user_id) const;
    FriendItem* find_or_add_partner(int user_id);
    void remove_partner(FriendItem* item);
    void move_to_top(FriendItem* item);
    void update_button();
    void choose_user_item(FriendItem* item);
    void show_send_bar();
    bool is_online(int user_id) const;

    void on_btn_user_chat(FriendItem* item);
    void on_btn_emoji();
    void on_btn_emoji_item(int number);
    void on_btn_send();
    bool send(const std::string& json);
    void remember_sent_line(const std::string& typed);
    void forget_typed_lines();
    void give_back_oldest_line();

    ScrollView* m_column = nullptr;
    std::vector<FriendItem*> m_partners;  // top first
    std::map<int, FriendDialogue*> m_conversations;
    FriendItem* m_current = nullptr;
    Widget *m_send_bar = nullptr, *m_picker = nullptr;
    UIEditBox* m_field = nullptr;
    // What was typed for each line awaiting the server's answer, oldest first; empty where nothing is to be restored.
    std::deque<std::string> m_in_flight;
    static constexpr std::size_t most_lines_in_flight = 32;  // answers lost with a connection must not pile up
    std::vector<int> m_online_ids;
    bool m_column_built = false;
};

}  // namespace hall
