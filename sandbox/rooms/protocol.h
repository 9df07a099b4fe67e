// The numbers of the room protocol, as the server uses them.
#pragma once

namespace sandbox {

struct Command {
    int main, sub;
    auto operator<=>(const Command&) const = default;
};

// From the client.
namespace ask {
inline constexpr Command logon{1, 4};
inline constexpr Command sit_down{2, 1}, stand_up{2, 3}, leave_game{2, 4}, bank_access{2, 300}, bank_query{2, 303};
inline constexpr Command draw{100, 1}, stand{100, 2};
inline constexpr Command game_options{101, 1}, ready{101, 2}, chat{101, 200};
}  // namespace ask

// To the client.
namespace tell {
inline constexpr Command logon_accepted{1, 100}, logon_refused{1, 101}, logon_finished{1, 102};
inline constexpr Command user_enters{2, 100}, user_status{2, 101}, user_score{2, 102}, sit_refused{2, 103};
inline constexpr Command bank_done{2, 301}, bank_refused{2, 302}, bank_state{2, 304}, sit_again{2, 305};
inline constexpr Command room_info{3, 100}, rule{3, 105};
inline constexpr Command all_tables{4, 100}, one_table{4, 101};
inline constexpr Command system_message{10, 100};
inline constexpr Command hand{100, 100}, result{100, 101};
inline constexpr Command game_status{101, 100}, game_scene{101, 101}, chat{101, 200}, too_poor{101, 611};
}  // namespace tell

enum class Status { gone, standing, seated, ready, looking_on, playing, offline };

// The code of a refusal to seat a player, or to let one get ready: what the client offers to do about it.
namespace remedy {
inline constexpr int none = 0, shop = 1, bank = 2;
}

inline constexpr int no_place = 0xffff;  // for a table or a chair

}  // namespace sandbox
