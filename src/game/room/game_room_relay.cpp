// The room client: what it passes on to the game frame.
#include "core/net/packet_writer.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "game/room/game_room_impl.h"

namespace hall {

namespace {

// Five words of the red-packet state go to the game; the sixth is always 0.
constexpr std::size_t red_packet_state_size = 20, red_packet_state_tail = 4;

}  // namespace

// The frame is told of the game and its own place first, then of the users at its table, and the
// options come last. It all goes through the relay, so update is what delivers it.
void class_game_room_impl::set_game_frame_callback(listener<class_game_frame_callback> frame) {
    m_frame = frame;
    if (!m_frame) return;

    m_relay.forget_pauses();
    if (const auto* own = own_user()) {
        send_game_info_to_client(*own);
        send_table_users_to_client(*own);
    }
    m_relay.send_data_to_client(channel::send_options);
}

void class_game_room_impl::on_game_message(int main, int sub, packet_reader message) {
    // The scene is the state that a game waits for, so its arrival ends a run of re-entries.
    if (main == room_main::frame && sub == room_frame::game_scene) m_reentries.reset();
    m_relay.send_data_to_client(channel::server_message, packet_writer().u16(main).u16(sub).bytes(message.rest()));
}

bool class_game_room_impl::on_system_message(packet_reader message) {
    // Taken from a copy, since the frame gets the flags and the length too, and reading them moves
    // message on.
    const auto whole = packet_reader(message).rest();
    const int flags = message.u16();
    const std::size_t length = message.u16();
    if (length == 0 || length != message.remaining()) return false;

    // The length counts one byte past the text: 6 means five bytes of text, and 1 an empty one.
    const auto text = class_tools::gbk2utf(message.text(length - 1));
    if (!(flags & room_system::closes_room)) {
        m_relay.send_data_to_client(channel::system_message, whole);
    } else if (m_playground) {
        m_playground.call(&playground::on_enter_finish, room_result::room_closed, text, 0);
    } else {
        m_relay.send_data_to_client(channel::closed, text);
    }
    return true;
}

// It may wait in the queue, and the counter that it feeds shows seconds.
bool class_game_room_impl::on_red_packet_state(packet_reader message) {
    const auto state = message.bytes(red_packet_state_size);
    message.skip(red_packet_state_tail);
    if (!message.ok()) return false;
    const auto arrival = static_cast<std::uint32_t>(epoch_seconds());
    // The arrival time takes the place of the four skipped bytes, so a message of 30 bytes goes
    // out as 20 + 4 + 6, again 30.
    m_relay.send_data_to_client(channel::red_packet, packet_writer().bytes(state).u32(arrival).bytes(message.rest()));
    return true;
}

void class_game_room_impl::send_game_info_to_client(const tagUserData& own) {
    packet_writer info;
    info.i32(m_user_id).u16(own.table_id).u16(own.chair_id);
    info.u16(m_room.game_id).u16(m_room.room_id).u16(m_room.game_genre).u16(m_room.chair_count);
    m_relay.send_data_to_client(channel::game_info, info);
}

void class_game_room_impl::send_table_users_to_client(const tagUserData& own) {
    send_table_user_to_client(own);
    for (const auto& [id, user] : m_users) {
        // The player's own record has gone first and is left out here, so it is not sent twice.
        if (id != m_user_id && user.table_id == own.table_id) send_table_user_to_client(user);
    }
}

void class_game_room_impl::send_table_user_to_client(const tagUserData& user) {
    m_relay.send_data_to_client(channel::user_enter, write_table_user(user));
}

// The status is passed by itself and not read from user. The message is eight bytes: 4 + 2 + 1 and
// a zero.
void class_game_room_impl::send_user_status_to_client(const tagUserData& user, int status) {
    m_relay.send_data_to_client(channel::user_status,
                                packet_writer().i32(user.user_id).u16(user.delay).u8(status).zeros(1));
}

}  // namespace hall
