// How the room client reaches the screens: whoever asked to enter, the playground, and the game frame.
#pragma once

#include <cstdint>
#include <string>

#include "game/room/user_data.h"

namespace hall {

// The codes of on_enter_room_finish, and the types of the playground's on_enter_finish.
namespace room_result {
inline constexpr int seated = 0;           // the game starts
inline constexpr int connect_failed = 1;   // the error is the connection's code
inline constexpr int logon_refused = 2;    // the error is the server's code
inline constexpr int seat_refused = 3;     // the playground also gets the server's action code
inline constexpr int connection_lost = 5;  // the playground only
inline constexpr int room_closed = 6;      // the playground only
}  // namespace room_result

class class_game_room_callback {
public:
    virtual void on_enter_room_start() = 0;
    virtual void on_enter_room_finish(int code, const std::string& message, int error) = 0;

protected:
    ~class_game_room_callback() = default;
};

// The kinds of on_player_status. Any other kind is the user's new status.
namespace seat_event {
inline constexpr int stood_up = 1;  // the record still names the chair that was left
inline constexpr int sat_down = 2;
}  // namespace seat_event

// Texts are UTF-8, except for nicknames. A record is valid during the call only.
class class_game_playground_callback {
public:
    virtual void set_table_sit(int table_count, int chair_count) = 0;
    virtual void set_table_rule(const std::string& rule) = 0;
    virtual void set_table_lock(int table, bool lock) = 0;
    virtual void set_table_status(int table, int status) = 0;
    // The status is -1 until the server has told it.
    virtual void on_table_status(int table, int status, bool lock) = 0;
    virtual void on_player_enter(const tagUserData& user) = 0;
    virtual void on_player_status(const tagUserData& user, int kind) = 0;
    virtual void on_player_score(const tagUserData& user) = 0;
    virtual void on_bank_query(std::int64_t bank_gold, std::int64_t hand_gold, int unit) = 0;
    virtual void on_bank_access(std::int64_t bank_gold, std::int64_t hand_gold, const std::string& text) = 0;
    virtual void on_bank_access_error(int code, const std::string& text) = 0;
    virtual void on_enter_finish(int type, const std::string& text, int extra) = 0;

protected:
    ~class_game_playground_callback() = default;
};

struct CMD_Command {
    std::uint16_t main = 0, sub = 0;

    bool operator==(const CMD_Command&) const = default;
};

// What the relay carries to the game frame.
namespace channel {
inline constexpr CMD_Command server_message{1, 2};  // u16 main, u16 sub, the server's payload
inline constexpr CMD_Command game_info{2, 1};    // u32 user id, u16 table, chair, game id, room id, genre, chair count
inline constexpr CMD_Command user_enter{3, 1};   // see write_table_user
inline constexpr CMD_Command user_status{3, 2};  // u32 user id, u16 delay, u8 status, 1 byte
inline constexpr CMD_Command user_score{3, 3};   // u32 user id, 4 bytes, the score block
inline constexpr CMD_Command game_started{3, 4};
inline constexpr CMD_Command game_ended{3, 5};
inline constexpr CMD_Command red_packet{3, 6};   // the server's state; its sixth word is the time of arrival
inline constexpr CMD_Command user_member{3, 7};  // u32 user id, u32 member order
inline constexpr CMD_Command send_options{4, 1};
inline constexpr CMD_Command closed{4, 2};          // the server's reason in UTF-8; nothing for a lost connection
inline constexpr CMD_Command system_message{4, 3};  // as the server sent it
}  // namespace channel

class class_game_frame_callback {
public:
    // The payload is valid during the call only.
    virtual void on_channel_message(CMD_Command id, packet_reader payload) = 0;

protected:
    ~class_game_frame_callback() = default;
};

}  // namespace hall
