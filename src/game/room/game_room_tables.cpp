// The room client: the room's tables and their chairs.
#include "core/tools/tools.h"
#include "game/room/game_room_impl.h"

namespace hall {

namespace {

// The bytes of the room's and the tables' messages that the client does not read.
namespace unread {
constexpr std::size_t before_genre = 2;  // room info: its first u16
constexpr std::size_t before_rule = 4;   // rule: before the text
constexpr std::size_t after_count = 2;   // all table states: after the count
constexpr std::size_t after_lock = 4;    // one table's state: after the lock
}  // namespace unread

}  // namespace

bool class_game_room_impl::on_room_info(packet_reader message) {
    message.skip(unread::before_genre);
    const int genre = message.u16(), table_count = message.u16(), chair_count = message.u16();
    if (!message.ok()) return false;

    m_room.game_genre = genre;
    m_room.table_count = table_count;
    m_room.chair_count = chair_count;
    m_tables.assign(table_count, {});
    for (const auto& [id, user] : m_users) take_chair(user);
    return true;
}

bool class_game_room_impl::on_rule(packet_reader message) {
    constexpr std::size_t longest_message = 1028;
    if (message.remaining() > longest_message) return false;
    message.skip(unread::before_rule);
    if (message.ok()) m_rule = class_tools::gbk2utf(message.rest_text());
    return true;
}

bool class_game_room_impl::on_all_table_states(packet_reader message) {
    constexpr std::size_t entry_size = 8;
    const int count = message.u16();
    message.skip(unread::after_count);
    if (!message.ok() || message.remaining() != count * entry_size) return false;

    for (int i = 0; i < count && i < std::ssize(m_tables); ++i) {
        packet_reader entry(message.bytes(entry_size));
        const bool lock = entry.u8() != 0;
        const int status = entry.u8();
        m_tables[i].set_lock(lock);
        m_tables[i].set_status(status);
        m_playground.call(&playground::set_table_lock, i, lock);
        m_playground.call(&playground::set_table_status, i, status);
    }
    return true;
}

bool class_game_room_impl::on_table_state(packet_reader message) {
    const int id = message.u16(), status = message.u8();
    const bool lock = message.u8() != 0;
    message.skip(unread::after_lock);
    if (!message.ok()) return false;

    if (auto* table = find_table(id)) {
        table->set_lock(lock);
        table->set_status(status);
        m_playground.call(&playground::on_table_status, id, status, lock);
    }
    if (is_own_table(id)) m_relay.send_data_to_client(status != 0 ? channel::game_started : channel::game_ended);
    return true;
}

class_game_table* class_game_room_impl::find_table(int table) {
    return table < std::ssize(m_tables) ? &m_tables[table] : nullptr;
}

void class_game_room_impl::take_chair(const tagUserData& user) {
    auto* table = find_table(user.table_id);
    if (table && user.chair_id != no_seat) table->sit_down(user.chair_id, user.user_id);
}

void class_game_room_impl::leave_chair(const tagUserData& user) {
    if (auto* table = find_table(user.table_id); table && table->stand_up(user.chair_id, user.user_id)) {
        m_playground.call(&playground::on_player_status, user, seat_event::stood_up);
    }
    // What is still queued belongs to the table that the player has left.
    if (user.user_id == m_user_id && user.has_table()) m_relay.clear();
}

}  // namespace hall
