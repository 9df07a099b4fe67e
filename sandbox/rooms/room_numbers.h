// The numbers of the room server's protocol, written down apart from the client's so that the two check each other.
#pragma once

#include <cstddef>

namespace sandbox {

namespace room_main {
inline constexpr int logon = 1, user = 2, info = 3, table = 4, system = 10;
inline constexpr int game = 100;  // its sub commands belong to the game's scripts
inline constexpr int frame = 101;
}  // namespace room_main

namespace room_logon {
// u32 private room, u32 0, u32 user id, char[33] password MD5, char[33] session, 2 bytes, u32 2, area, channel, kind,
// version
inline constexpr int request = 4;
inline constexpr int accepted = 100;  // u32 user id
inline constexpr int refused = 101;   // i32 code, text
inline constexpr int finished = 102;

inline constexpr std::size_t secret_size = 33;
}  // namespace room_logon

namespace room_user {
inline constexpr int sit_down = 1;  // u16 table, u16 chair, 3 bytes
inline constexpr int stand_up = 3;
inline constexpr int leave_game = 4;
inline constexpr int enter = 100;         // see read_room_user
inline constexpr int status = 101;        // u32 user id, u16 table, u16 chair, u16 delay, u8 status, 1 byte
inline constexpr int score = 102;         // u32 user id, 4 bytes, see read_user_score
inline constexpr int sit_refused = 103;   // char[256] text, u16 code
inline constexpr int props = 105;         // {"userid", "prop": [{"id", "cnt"}], "status": [{"id", "time"}]}
inline constexpr int member = 203;        // u32 user id, u32 member order
inline constexpr int bank_access = 300;   // u16 1 - type, u16 type, u32 0, i64 amount
inline constexpr int bank_done = 301;     // i64 bank gold, i64 gold in hand, text
inline constexpr int bank_refused = 302;  // i32 code, 4 bytes, text
inline constexpr int bank_query = 303;
inline constexpr int bank_state = 304;  // i64 bank gold, i64 gold in hand, i32 unit
inline constexpr int sit_again = 305;
inline constexpr int red_packet_state = 310;     // u32 user id, games played, games needed, seconds passed, needed, 0
inline constexpr int red_packet_received = 312;  // u32 user id, i32 fen

inline constexpr std::size_t refusal_text_size = 256;
}  // namespace room_user

namespace room_info {
inline constexpr int room = 100;  // u16, u16 game genre, u16 table count, u16 chair count
inline constexpr int rule = 105;  // 4 bytes, text
}  // namespace room_info

namespace room_table {
inline constexpr int all_states = 100;  // u16 count, 2 bytes; each: u8 lock, u8 status, 6 bytes
inline constexpr int state = 101;       // u16 table, u8 status, u8 lock, 4 bytes
}  // namespace room_table

namespace room_system {
inline constexpr int message = 100;  // u16 flags, u16 length, the text with its NUL

inline constexpr int as_hint = 1, as_dialog = 2, as_barrage = 4, closes_room = 0x1000;
}  // namespace room_system

// What the game frame sends and receives under room_main::frame.
namespace room_frame {
inline constexpr int options = 1;  // u8 allow look
inline constexpr int ready = 2;
inline constexpr int game_status = 100;  // u8 status, u8 allow look
inline constexpr int game_scene = 101;   // the game's own bytes
inline constexpr int chat = 200;         // both ways: u16 length, 6 bytes, u32 sender, 4 bytes, the text with its NUL
inline constexpr int system_message = 300;       // u16 type, u16 length, text
inline constexpr int report = 600;               // u32[8] user ids, u16 count, 2 bytes, i32 kind
inline constexpr int kick = 602;                 // u32 actor, u32 target
inline constexpr int kick_result = 603;          // u32 result, u32 actor, u32 target
inline constexpr int kick_notice = 604;          // u32 actor, u32 target
inline constexpr int praise = 605;               // u32 actor, u32 target
inline constexpr int praise_result = 606;        // u32 result, u32 actor, u32 target
inline constexpr int ready_error = 611;          // i32 code, text
inline constexpr int red_packet_progress = 612;  // u32 user id, games played, games needed, seconds passed, needed
inline constexpr int open_mini_game = 613;       // u32 id
inline constexpr int mini_guess = 614;           // u32[4], i64
inline constexpr int hint = 615;                 // 4 bytes, text
inline constexpr int mini_guess_choice = 616;    // u32 id
inline constexpr int mini_guess_result = 617;    // u32, u32, i64, u8
}  // namespace room_frame

// As a table or chair of a user: none. In a seat request: any.
inline constexpr int no_seat = 0xffff;

}  // namespace sandbox
