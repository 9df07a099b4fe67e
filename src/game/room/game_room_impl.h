// The room client. Its concerns have a file each: game_room_connection, _scenes, _users, _tables, _money and _relay.
#pragma once

#include "core/net/game_socket.h"
#include "core/protocol/operator_connection.h"
#include "game/room/game_room.h"
#include "game/room/game_table.h"
#include "game/room/relay_queue.h"

namespace hall {

// The operator's connection, which tells the player with the hint banner.
game_socket_inputs room_connection();

// Holds one connection to a room and the picture of that room built from its messages. The
// handlers under dispatch keep the tables, the rule and the users, and tell the listener that is
// there: m_callback while entering, m_playground among the tables, and m_frame in the game, which
// is reached through the queue of m_relay. The socket's callbacks are inherited privately, so
// other code cannot call them on a room.
class class_game_room_impl final : public class_game_room, private class_game_socket_callback {
    using playground = class_game_playground_callback;

public:
    void init_game_room(const struct_game_data& game, const struct_room_data& room) override;
    void init_game_room_with_friend_field(const struct_game_data& game, const struct_room_data& room,
                                          const std::string& friend_field) override;
    void update() override;
    void close_socket() override { m_socket.socket_close(); }
    void close_room() override;
    void close_game() override;
    // Answers false unless the player has a table. The other two listeners are let go before the
    // scenes change, so the old scene no longer hears from the room.
    bool start_game_client() override;

    void set_game_room_callback(listener<class_game_room_callback> callback) override { m_callback = callback; }
    void set_game_playground_callback(listener<playground> layer) override { m_playground = layer; }
    void set_game_frame_callback(listener<class_game_frame_callback> frame) override;
    void withdraw_room_callback(const class_game_room_callback* own) override { m_callback.withdraw(own); }
    void withdraw_playground_callback(const playground* own) override { m_playground.withdraw(own); }
    void withdraw_frame_callback(const class_game_frame_callback* own) override { m_frame.withdraw(own); }

    bool sit_down() override;
    bool sit_down(int table, int chair) override;
    void stand_up(bool leave_game) override;
    void query_gold() override;
    // The request carries 1 - type and type as two unsigned words, so type has to be 0 or 1: 0
    // writes 1 and 0, 1 writes 0 and 1.
    bool access_gold(int type, std::int64_t amount) override;
    bool send_data_to_server(int main, int sub, std::string_view payload = {}) override;
    bool send_data_to_server(int main, int sub, std::string_view payload, reply_wait wait) override;
    void report_behavior(int type) const override;

    // A new entry and a new frame both forget the pauses, so one that an earlier frame left open
    // cannot hold back the next.
    int pause_message() override { return m_relay.pause(); }
    int restore_message() override { return m_relay.restore(); }

    struct_game_data get_game_data() const override { return m_game; }
    // A copy: the genre and the counts of tables and chairs that on_room_info stores later do not
    // show in one taken before.
    struct_room_data get_room_data() const override { return m_room; }
    const tagUserData* select_user_data(int user_id) const override;

private:
    // A handler that answers false has met a length that the protocol forbids, which closes the connection. The others
    // drop a message that is too short.

    // The connection and the logon.
    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, packet_reader message) override;
    bool dispatch(int main, int sub, packet_reader message);
    void send_logon();
    void on_logon_message(int sub, packet_reader message);
    void on_logon_refused(packet_reader message);
    void on_logon_finished();
    bool may_enter_again();
    void report_entry(int code, const std::string& message = {}, int error = 0) const;
    void report_failure(int code, const std::string& message, int error) const;

    // Scenes.
    void enter_game();
    void start_playground();
    // The counts of tables and chairs go first, so that the playground knows its tables before it
    // hears of players and table states.
    void init_playground_table();

    // Users.
    bool on_user_message(int sub, packet_reader message);
    bool on_user_enter(packet_reader message);
    bool on_user_status(packet_reader message);
    bool on_user_score(packet_reader message);
    bool on_user_member(packet_reader message);
    void on_sit_refused(packet_reader message);
    void remove_user(const tagUserData& user);
    void change_user(const tagUserData& before, const tagUserData& user);
    void leave_seat(const tagUserData& before, const tagUserData& user);
    void request_seat(int table, int chair);
    tagUserData* find_user(int user_id);
    // Null while the room has not sent the player's own record, so callers have to test it.
    const tagUserData* own_user() const { return select_user_data(m_user_id); }
    bool is_own_table(int table) const;

    // Tables.
    bool on_room_info(packet_reader message);
    bool on_rule(packet_reader message);
    bool on_all_table_states(packet_reader message);
    bool on_table_state(packet_reader message);
    // Null past the last table: with 40 tables, 39 is found and 40 is not.
    class_game_table* find_table(int table);
    // Users may be known before the tables are, so on_room_info calls this for each of them once
    // it has made the tables.
    void take_chair(const tagUserData& user);
    void leave_chair(const tagUserData& user);

    // The bank, and the player's money and props.
    void on_bank_done(packet_reader message);
    void on_bank_refused(packet_reader message);
    void on_bank_state(packet_reader message);
    void on_props(packet_reader message);
    bool on_red_packet_received(packet_reader message);
    void store_own_score(const tagUserScore& score);

    // The relay.
    void on_game_message(int main, int sub, packet_reader message);
    bool on_system_message(packet_reader message);
    bool on_red_packet_state(packet_reader message);
    void send_game_info_to_client(const tagUserData& own);
    void send_table_users_to_client(const tagUserData& own);
    void send_table_user_to_client(const tagUserData& user);
    void send_user_status_to_client(const tagUserData& user, int status);

    // Declared first, so it is built before and destroyed after the members that its callbacks
    // use; it must not call back during either.
    class_game_socket m_socket{*this, room_connection()};
    request_purpose m_bank_readings, m_bank_transfers;
    // A game or a playground whose connection goes is entered again by itself, so many times in a row until one
    // receives what it waits for.
    retry_count m_reentries{3};
    int m_user_id = 0;
    struct_game_data m_game;
    struct_room_data m_room;
    // The rule is kept because it may arrive before there is a playground to show it;
    // init_playground_table passes it on.
    std::string m_friend_field, m_rule;
    std::vector<class_game_table> m_tables;
    std::map<int, tagUserData> m_users;
    relay_queue m_relay;
    listener<class_game_room_callback> m_callback;
    listener<playground> m_playground;
    listener<class_game_frame_callback> m_frame;
};

}  // namespace hall
