// The room client: who is in the room, and the player's own seat.
#include <algorithm>

#include "core/net/packet_writer.h"
#include "core/store/ids.h"
#include "core/tools/tools.h"
#include "game/room/game_room_impl.h"

namespace hall {
namespace {

// The bytes of the room's user messages that the client does not read.
namespace unread {
constexpr std::size_t after_status = 1;  // user status: its last byte
constexpr std::size_t before_score = 4;  // user score: between the user id and the score block
}  // namespace unread

enum class seat_change { stayed, left, moved, sat_down };

seat_change classify(const tagUserData& before, const tagUserData& after) {
    if (before.table_id == after.table_id && before.chair_id == after.chair_id) return seat_change::stayed;
    if (!after.has_table()) return seat_change::left;
    return before.has_table() ? seat_change::moved : seat_change::sat_down;
}

bool leaves_seat(seat_change change) { return change == seat_change::left || change == seat_change::moved; }
bool takes_seat(seat_change change) { return change == seat_change::sat_down || change == seat_change::moved; }

bool is_shown_on_chair(int status) { return status >= user_status::ready && status <= user_status::offline; }

}  // namespace

bool class_game_room_impl::sit_down() {
    const auto* own = own_user();
    if (!own) return false;
    // Such a room announces only the users of the player's table, and does so again for the new one.
    if (!(m_room.room_kind & room_bit::playground)) {
        std::erase_if(m_users, [this](const auto& entry) { return entry.first != m_user_id; });
    }
    request_seat(own->table_id, no_seat);
    return true;
}

bool class_game_room_impl::sit_down(int table, int chair) {
    m_relay.clear();
    if (!own_user()) return false;
    request_seat(table, chair);
    return true;
}

// The player waits to be seated, or told why not; a room that does neither is taken for lost.
void class_game_room_impl::request_seat(int table, int chair) {
    const auto own = [this](int sub, packet_reader answer) {
        return sub != room_user::status || answer.i32() == m_user_id;
    };
    send_data_to_server(room_main::user, room_user::sit_down, packet_writer().u16(table).u16(chair).zeros(3),
                        {.main = room_main::user,
                         .subs = {room_user::status, room_user::sit_refused, room_user::sit_again},
                         .answers = own});
}

void class_game_room_impl::stand_up(bool leave_game) {
    send_data_to_server(room_main::user, leave_game ? room_user::leave_game : room_user::stand_up);
}

const tagUserData* class_game_room_impl::select_user_data(int user_id) const {
    const auto found = m_users.find(user_id);
    return found == m_users.end() ? nullptr : &found->second;
}

tagUserData* class_game_room_impl::find_user(int user_id) {
    return const_cast<tagUserData*>(select_user_data(user_id));
}

bool class_game_room_impl::is_own_table(int table) const {
    const auto* own = own_user();
    return own && own->has_table() && own->table_id == table;
}

bool class_game_room_impl::on_user_message(int sub, packet_reader message) {
    switch (sub) {
        case room_user::enter: return on_user_enter(message);
        case room_user::status: return on_user_status(message);
        case room_user::score: return on_user_score(message);
        case room_user::member: return on_user_member(message);
        case room_user::red_packet_state: return on_red_packet_state(message);
        case room_user::red_packet_received: return on_red_packet_received(message);
        case room_user::sit_refused: on_sit_refused(message); break;
        case room_user::sit_again: start_game_client(); break;
        case room_user::props: on_props(message); break;
        case room_user::bank_done: on_bank_done(message); break;
        case room_user::bank_refused: on_bank_refused(message); break;
        case room_user::bank_state: on_bank_state(message); break;
        default: break;
    }
    return true;
}

bool class_game_room_impl::on_user_enter(packet_reader message) {
    const auto user = read_room_user(message);
    if (!user) return false;
    // A user announced again may have moved meanwhile: the old chair is left first, as by a status.
    if (const auto* known = select_user_data(user->user_id); known && leaves_seat(classify(*known, *user))) {
        leave_seat(tagUserData(*known), *user);
    }
    m_users[user->user_id] = *user;
    take_chair(*user);
    if (user->user_id == m_user_id || !user->has_table()) return true;
    if (is_own_table(user->table_id)) send_table_user_to_client(*user);
    m_playground.call(&playground::on_player_enter, *user);
    return true;
}

bool class_game_room_impl::on_user_status(packet_reader message) {
    const int user_id = message.i32(), table = message.u16(), chair = message.u16();
    const int delay = message.u16(), status = message.u8();
    message.skip(unread::after_status);
    if (!message.ok()) return false;
    auto* known = find_user(user_id);
    if (!known || !own_user()) return true;

    // The screens get copies, since they may leave the room from inside a call.
    const auto before = *known;
    if (status == user_status::left) {
        remove_user(before);
    } else {
        known->table_id = table;
        known->chair_id = chair;
        known->delay = delay;
        known->user_status = status;
        change_user(before, tagUserData(*known));
    }
    return true;
}

void class_game_room_impl::remove_user(const tagUserData& user) {
    leave_chair(user);
    if (is_own_table(user.table_id)) send_user_status_to_client(user, user_status::left);
    m_users.erase(user.user_id);
}

void class_game_room_impl::change_user(const tagUserData& before, const tagUserData& user) {
    const bool is_player = user.user_id == m_user_id;
    const auto change = classify(before, user);

    if (leaves_seat(change)) leave_seat(before, user);
    if (takes_seat(change)) {
        take_chair(user);
        m_playground.call(&playground::on_player_status, user, seat_event::sat_down);
        if (!is_player && is_own_table(user.table_id)) send_table_user_to_client(user);
    }
    // One who stays seated after a hand is shown anew, or the chair would keep its "playing" mark.
    const bool lost_mark = change == seat_change::stayed && user.user_status == user_status::seated;
    if (user.user_status != before.user_status && user.has_table() &&
        (is_shown_on_chair(user.user_status) || lost_mark)) {
        m_playground.call(&playground::on_player_status, user, user.user_status);
    }
    if (is_player || is_own_table(user.table_id)) send_user_status_to_client(user, user.user_status);
    if (is_player && takes_seat(change)) enter_game();
}

// The frame lets go of a mate only on a status without a seat, wherever the mate is going.
void class_game_room_impl::leave_seat(const tagUserData& before, const tagUserData& user) {
    leave_chair(before);
    if (user.user_id != m_user_id && is_own_table(before.table_id)) {
        send_user_status_to_client(user, user_status::standing);
    }
}

bool class_game_room_impl::on_user_score(packet_reader message) {
    const int user_id = message.i32();
    message.skip(unread::before_score);
    const auto block = message.bytes(tagUserScore::wire_size);
    const auto score = read_user_score(packet_reader(block));
    if (!score) return false;
    auto* user = find_user(user_id);
    if (!user) return true;

    user->set_score(*score);
    if (is_own_table(user->table_id)) {
        m_relay.send_data_to_client(channel::user_score, packet_writer().i32(user_id).zeros(4).bytes(block));
    }
    m_playground.call(&playground::on_player_score, *user);
    if (user_id == m_user_id) store_own_score(*score);
    return true;
}

bool class_game_room_impl::on_user_member(packet_reader message) {
    const int user_id = message.i32();
    const auto member = message.u32();
    if (!message.ok()) return false;
    auto* user = find_user(user_id);
    if (!user) return true;

    user->member = static_cast<std::uint8_t>(member);
    if (is_own_table(user->table_id))
        m_relay.send_data_to_client(channel::user_member, packet_writer().i32(user_id).u32(member));
    return true;
}

// A refusal that is cut short is still a refusal: the player is waiting for it.
void class_game_room_impl::on_sit_refused(packet_reader message) {
    const auto text = class_tools::gbk2utf(message.text(std::min(message.remaining(), room_user::refusal_text_size)));
    const int action = message.u16();
    report_entry(room_result::seat_refused, text);
    m_playground.call(&playground::on_enter_finish, room_result::seat_refused, text, action);
}

}  // namespace hall
