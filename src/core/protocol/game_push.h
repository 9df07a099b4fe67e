// The long-lived connection to a push server: notices, bugles, guide actions, behaviour reports and the friend system.
#pragma once

#include <deque>

#include "core/net/game_socket.h"
#include "core/net/listener.h"
#include "core/protocol/operator_connection.h"
#include "engine/base/notification_center.h"

namespace hall {

struct struct_friend_chat;

struct struct_push_message {
    static constexpr int notice = 0, bugle = 1;

    int type = notice;
    std::string text;
};

// The kinds of class_friend_callback::on_back_update_message.
namespace friend_update {
inline constexpr int chats = 0, applications = 1, list = 2;
}

// The values of push_action_back.
namespace guide_answer {
inline constexpr int received = 0, shown = 1, cancelled = 2, accepted = 3;
}

// The friend panel. When it is called, the database already holds the change.
class class_friend_callback {
public:
    // The server refused a request; `sub` is its reply's command.
    virtual void on_back_message(int sub, const std::string& text) = 0;
    virtual void on_back_update_message(int kind) = 0;
    // An own chat line has been delivered: the first is said of every one, in the order they were sent, and the
    // second brings the line unless a fetch already has. A refused line is an on_back_message.
    virtual void on_back_chat_delivered() = 0;
    virtual void on_back_user_talk(const struct_friend_chat& line) = 0;
    // 0 stands for every friend.
    virtual void on_back_delete_user(int user_id) = 0;
    virtual void on_back_status(const std::vector<int>& online_ids) = 0;

protected:
    ~class_friend_callback() = default;
};

class class_game_push final : private class_game_socket_callback {
public:
    // Connects anew to one of the store's push servers, and keeps coming back while the setting "push_reconnect" is
    // "1".
    void init_game_push();
    // The same, to register with exactly the player's rights.
    void start_with_user_rights();
    void update();

    // The server is told at the next update, and again on every new connection.
    void add_right(std::uint32_t bits) { set_rights(m_rights | bits); }
    void remove_right(std::uint32_t bits) { set_rights(m_rights & ~bits); }
    void reset_right() { set_rights(0); }
    void enter_room(int kind, int server);
    void leave_room() { enter_room(0, 0); }

    // Each answers false when it could not be sent.
    bool push_user_behavior(int type, int kind, int room);
    bool push_action_back(int value);
    // The friend requests are answered, each in its time. `on_no_answer` is told when the server's answer does not
    // come: the connection went, or the answer was late, which ends the connection.
    bool push_friend_apply(int user_id, const std::string& greeting, int source, engine::Callback<> on_no_answer = {});
    bool push_friend_chat(int user_id, const std::string& text, engine::Callback<> on_no_answer = {});
    bool push_friend_agree(int user_id, int agree, engine::Callback<> on_no_answer = {});
    bool push_friend_delete(int user_id, engine::Callback<> on_no_answer = {});
    bool push_friend_status();

    // Shows the bugle that the player has just sent; the server's echo of it is dropped.
    void insert_bugle_message(const std::string& json);

    // For notification::push_message and push_bugle: add_listen({this, &Strip::on_text}, name).
    void add_listen(NotificationCenter::Observer observer, const std::string& name);
    void remove_listen(const Ref* target, const std::string& name);

    void set_friend_system_callback(listener<class_friend_callback> panel) { m_friend_panel = std::move(panel); }
    void withdraw_callback(const class_friend_callback* own) { m_friend_panel.withdraw(own); }

    // The latest notices and bugles, oldest first.
    const std::deque<struct_push_message>& push_messages() const { return m_push_message_list; }
    // Keeps a message that was shown some other way, within the same bound.
    void keep_message(int type, const std::string& text);

private:
    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, packet_reader event) override;

    void on_socket_push_message(packet_reader event);
    void on_socket_push_bugle(packet_reader event);
    void on_socket_push_action(packet_reader event);
    void on_socket_push_apply(packet_reader event);
    void on_socket_push_chat(packet_reader event);
    void on_socket_push_friend_updata(packet_reader event);
    void on_socket_push_agree(packet_reader event);
    void on_socket_push_status_start();
    void on_socket_push_status_ret(packet_reader event);
    void on_socket_push_status_finish();
    void on_socket_push_friend_delete(packet_reader event);
    std::deque<struct_push_message> m_push_message_list;

    void connect_to(std::size_t server);
    void try_again();
    void set_rights(std::uint32_t bits);
    void send_registration();
    void send_room();
    bool send(int sub, std::string_view payload = {}, std::optional<reply_wait> wait = {});
    bool send_friend_request(int sub, int user_id, std::string_view details = {}, std::optional<reply_wait> wait = {});
    void hand_over_friend_update();
    void tell_refusal(int sub, const std::string& gbk_text);
    void show_bugle(const std::string& encoded_text);
    void show_message(int type, const std::string& text);

    class_game_socket m_socket{*this, operator_connection()};
    std::size_t m_server = 0;  // of the store's push servers
    // Tries in a row that brought nothing from a server: a connect that failed, or a connection closed unheard.
    int m_fruitless_tries = 0;
    std::optional<double> m_next_try;  // steady seconds
    bool m_registered = false;
    std::uint32_t m_rights = 0;
    bool m_rights_changed = false;
    int m_room_kind = 0;
    int m_room_server = 0;
    bool m_room_changed = false;

    listener<class_friend_callback> m_friend_panel;
    std::uint32_t m_sequence = 0;
    std::vector<int> m_online_friends;
    bool m_collecting_online = false;
    std::deque<int> m_friend_updates;  // they wait for a panel
};

class_game_push* get_share_game_push();

}  // namespace hall
