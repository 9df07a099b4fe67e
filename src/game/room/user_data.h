// One user of a room, and the records in which one travels.
#pragma once

#include <optional>

#include "core/net/packet_reader.h"
#include "game/room/room_protocol.h"

namespace hall {

struct tagUserScore {
    static constexpr std::size_t wire_size = 128;

    std::int64_t gold = 0;  // beans in a red-packet room
    int score = 0, win_count = 0, lose_count = 0, draw_count = 0, flee_count = 0, experience = 0;
    std::uint32_t game_time = 0;
    int charm = 0, praise = 0;
};

struct tagUserData : tagUserScore {
    int face_id = 0, sex = 0, member = 0;
    int user_id = 0;
    std::uint32_t group_id = 0, user_right = 0, master_right = 0;
    std::string nickname;  // GBK, as received
    int table_id = no_seat, chair_id = no_seat;
    int delay = 0;
    int user_status = user_status::left;

    bool has_table() const { return table_id != no_seat; }
    bool is_looking_on() const { return user_status == user_status::looking_on; }
    void set_score(const tagUserScore& block) { static_cast<tagUserScore&>(*this) = block; }
};

// Each reader answers nothing for a record that is too short.
std::optional<tagUserScore> read_user_score(packet_reader block);
// As the server announces a user.
std::optional<tagUserData> read_room_user(packet_reader record);
// As the room client hands a user to the game frame.
std::optional<tagUserData> read_table_user(packet_reader record);
std::string write_table_user(const tagUserData& user);

}  // namespace hall
