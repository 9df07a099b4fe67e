// The game frame: what the scripts and the in-game panels ask of the room.
#include "core/net/packet_writer.h"
#include "game/frame/game_frame.h"
#include "game/room/game_room.h"

namespace hall {
namespace {

// For commands that are sent without waiting for an answer.
bool send_frame_command(int sub, std::string_view payload) {
    return get_share_game_room()->send_data_to_server(room_main::frame, sub, payload);
}

// The player waits for the room's answer to these; one that does not come ends the connection, and the game is entered
// afresh.
bool send_frame_request(int sub, std::string_view payload, reply_wait wait) {
    return get_share_game_room()->send_data_to_server(room_main::frame, sub, payload, std::move(wait));
}

// With a purpose in alone, a second request of that purpose is refused while the first is
// unanswered. Null sets no such limit.
reply_wait answered_by(int sub, request_purpose* alone = nullptr) {
    return {.main = room_main::frame, .subs = {sub}, .alone = alone};
}

// A player cannot be the target of their own request: equal ids return false and nothing is sent.
bool send_about_other(int sub, int own_id, int target_id, reply_wait wait) {
    return own_id != target_id && send_frame_request(sub, packet_writer().i32(own_id).i32(target_id), std::move(wait));
}

// A kick spends a kick card, and a pick stakes the guess's gold: one at a time each.
request_purpose kicks, picks;

}  // namespace

// Goes out under the game's main number, not the frame's. The server's messages under that number
// reach the scripts as on_game_message.
bool class_game_frame::send_data(int sub, std::string_view data) {
    return get_share_game_room()->send_data_to_server(room_main::game, sub, data);
}

bool class_game_frame::send_ready_data(std::string_view data) { return send_frame_command(room_frame::ready, data); }

bool class_game_frame::send_user_chat(std::string_view text) {
    // The limit counts bytes, not characters, and the player must have a record at the table.
    if (!get_self_user_data() || text.empty() || text.size() > longest_chat) return false;
    // The length includes the closing zero. A text of 5 bytes gives length 6, then 6 zeros, the
    // sender, 4 zeros, and the 5 bytes with their zero. on_game_user_chat() expects the same
    // layout.
    return send_frame_command(room_frame::chat,
                              packet_writer().u16(text.size() + 1).zeros(6).i32(m_user_id).zeros(4).bytes(text).u8(0));
}

bool class_game_frame::send_user_report(const struct_report_unit& report) {
    // One less than the chairs, as the player who reports is not among the reported.
    constexpr int most_reported = table_seats::most_chairs - 1, kind_count = 4;
    if (report.count < 1 || report.count > most_reported || report.kind < 1 || report.kind > kind_count) return false;

    packet_writer command;
    // The list has a fixed size whatever the count. With a count of 2 the first two ids are
    // written and each later slot is 0, even if the caller left something in it.
    for (int i = 0; i < table_seats::most_chairs; ++i) command.i32(i < report.count ? report.user_ids[i] : 0);
    return send_frame_command(room_frame::report, command.u16(report.count).zeros(2).i32(report.kind));
}

// The answer is taken up in on_game_resp_kickedout(), which also releases the player card's
// pending kick.
bool class_game_frame::send_user_kick(int own_id, int target_id) {
    return send_about_other(room_frame::kick, own_id, target_id, answered_by(room_frame::kick_result, &kicks));
}

// No purpose is given, so praises for several players may be under way together.
bool class_game_frame::send_user_praise(int own_id, int target_id) {
    return send_about_other(room_frame::praise, own_id, target_id, answered_by(room_frame::praise_result));
}

bool class_game_frame::send_open_mini_game(int id) {
    return send_frame_command(room_frame::open_mini_game, packet_writer().i32(id));
}

// The answer comes as mini_guess_result and goes to the guess's window, not to the scripts.
bool class_game_frame::send_mini_guess_checkid(int id) {
    return send_frame_request(room_frame::mini_guess_choice, packet_writer().i32(id),
                              answered_by(room_frame::mini_guess_result, &picks));
}

void class_game_frame::stand_up(bool leave) { get_share_game_room()->stand_up(leave); }
void class_game_frame::sit_down() { get_share_game_room()->sit_down(); }

// Pass false when the player is already standing, as after being kicked, and true to give up the
// present seat first.
void class_game_frame::re_sit_down(bool leave) {
    if (leave) stand_up(true);
    sit_down();
}

int class_game_frame::pause_message() { return get_share_game_room()->pause_message(); }
int class_game_frame::restore_message() { return get_share_game_room()->restore_message(); }
struct_game_data class_game_frame::get_game_data() const { return get_share_game_room()->get_game_data(); }
struct_room_data class_game_frame::get_room_data() const { return get_share_game_room()->get_room_data(); }

}  // namespace hall
