// The commands of the room protocol, as the server takes and sends them.
#pragma once

#include <compare>

#include "sandbox/rooms/room_numbers.h"

namespace sandbox {

struct Command {
    int main, sub;
    // The check takes the comparison that it makes for a pointer.
    auto operator<=>(const Command&) const = default;  // NOLINT(modernize-use-nullptr)
};

// From the client.
namespace ask {
inline constexpr Command logon{room_main::logon, room_logon::request};
inline constexpr Command sit_down{room_main::user, room_user::sit_down};
inline constexpr Command stand_up{room_main::user, room_user::stand_up};
inline constexpr Command leave_game{room_main::user, room_user::leave_game};
inline constexpr Command bank_access{room_main::user, room_user::bank_access};
inline constexpr Command bank_query{room_main::user, room_user::bank_query};
inline constexpr Command draw{room_main::game, 1}, stand{room_main::game, 2};
inline constexpr Command game_options{room_main::frame, room_frame::options};
inline constexpr Command ready{room_main::frame, room_frame::ready};
inline constexpr Command chat{room_main::frame, room_frame::chat};
inline constexpr Command gift{room_main::game, 3};  // u32 target, u8 gift, u8 count
inline constexpr Command praise{room_main::frame, room_frame::praise};
inline constexpr Command kick{room_main::frame, room_frame::kick};
inline constexpr Command report{room_main::frame, room_frame::report};
inline constexpr Command open_guess{room_main::frame, room_frame::open_mini_game};
inline constexpr Command guess{room_main::frame, room_frame::mini_guess_choice};
}  // namespace ask

// To the client.
namespace tell {
inline constexpr Command logon_accepted{room_main::logon, room_logon::accepted};
inline constexpr Command logon_refused{room_main::logon, room_logon::refused};
inline constexpr Command logon_finished{room_main::logon, room_logon::finished};
inline constexpr Command user_enters{room_main::user, room_user::enter};
inline constexpr Command user_status{room_main::user, room_user::status};
inline constexpr Command user_score{room_main::user, room_user::score};
inline constexpr Command sit_refused{room_main::user, room_user::sit_refused};
inline constexpr Command sit_again{room_main::user, room_user::sit_again};
inline constexpr Command bank_done{room_main::user, room_user::bank_done};
inline constexpr Command bank_refused{room_main::user, room_user::bank_refused};
inline constexpr Command bank_state{room_main::user, room_user::bank_state};
inline constexpr Command room_info{room_main::info, room_info::room};
inline constexpr Command rule{room_main::info, room_info::rule};
inline constexpr Command all_tables{room_main::table, room_table::all_states};
inline constexpr Command one_table{room_main::table, room_table::state};
inline constexpr Command system_message{room_main::system, room_system::message};
inline constexpr Command hand{room_main::game, 100}, result{room_main::game, 101};
inline constexpr Command private_round{room_main::game, 102}, private_totals{room_main::game, 103};
inline constexpr Command game_status{room_main::frame, room_frame::game_status};
inline constexpr Command game_scene{room_main::frame, room_frame::game_scene};
inline constexpr Command chat{room_main::frame, room_frame::chat};
inline constexpr Command gift{room_main::game, 110};  // a byte each: from which chair, to which, the gift, how many
inline constexpr Command praise_result{room_main::frame, room_frame::praise_result};
inline constexpr Command kick_result{room_main::frame, room_frame::kick_result};
inline constexpr Command kick_notice{room_main::frame, room_frame::kick_notice};
inline constexpr Command guess_offer{room_main::frame, room_frame::mini_guess};
inline constexpr Command guess_result{room_main::frame, room_frame::mini_guess_result};
inline constexpr Command too_poor{room_main::frame, room_frame::ready_error};
}  // namespace tell

// In the order of their numbers on the wire.
enum class Status { gone, standing, seated, ready, looking_on, playing, offline };

// The code of a refusal to seat a player, or to let one get ready: what the client offers to do about it.
namespace remedy {
inline constexpr int none = 0, shop = 1, bank = 2;
}

}  // namespace sandbox
