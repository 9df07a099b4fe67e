// The game frame: the users at the table.
#include "core/store/global_data.h"
#include "game/frame/game_frame.h"
#include "game/player_card/ui_game_user_info.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

// The bytes of the room client's channels to the frame that it does not read.
namespace unread {
constexpr std::size_t before_chair_count = 10;  // game info: table, chair, game, room and genre
constexpr std::size_t after_status = 1;         // user status: a zero byte
constexpr std::size_t before_score = 4;         // user score: zeros after the user id
}  // namespace unread

}  // namespace

// Without an own record, as before the first user message or after close_frame(), the answer is
// -1. The two conversions below follow the same rule.
int class_game_frame::get_self_chair_id() {
    const auto* own = get_self_user_data();
    return own ? own->chair_id : -1;
}

// Views are counted relative to the player's own chair, so the same chair has a different view for
// each player.
int class_game_frame::switch_to_view_id(int chair) {
    const auto* own = get_self_user_data();
    return own ? m_seats.view_of(chair, own->chair_id) : -1;
}

int class_game_frame::switch_to_chair_id(int view) {
    const auto* own = get_self_user_data();
    return own ? m_seats.chair_of(view, own->chair_id) : -1;
}

// Must be handled before the users enter: on_user_enter() recognises the player by the id stored
// here, and the seats need their number of chairs.
void class_game_frame::on_game_info(packet_reader message) {
    const int user_id = message.i32();
    message.skip(unread::before_chair_count);
    const int chair_count = message.u16();
    if (!message.ok()) return;
    m_user_id = user_id;
    m_seats.set_chair_count(chair_count);
}

void class_game_frame::on_user_enter(packet_reader message) {
    auto record = read_table_user(message);
    if (!record) return;
    const bool is_player = record->user_id == m_user_id;
    // A record without a table matters only if it is the player's own. The player is then between
    // tables, so the old neighbours are cleared and the own record is parked on chair 0, where
    // get_self_user_data() can still find it.
    if (!record->has_table()) {
        if (!is_player) return;
        record->chair_id = 0;
        m_seats.clear();
    }
    const auto* user = m_seats.put(*record);
    // A record that the seats do not take is not reported to the scripts.
    if (!user) return;

    if (is_player) {
        m_look_mode = user->is_looking_on();
        // What is carried in a red-packet room is beans.
        if (!(get_room_data().room_mode & room_modes::red_packet)) get_share_global_data()->set_self_gold(user->gold);
    }
    tell_scripts("on_game_user_enter", *user);
}

void class_game_frame::on_user_status(packet_reader message) {
    const int user_id = message.i32(), delay = message.u16(), status = message.u8();
    message.skip(unread::after_status);
    auto* user = m_seats.find(user_id);
    if (!message.ok() || !user) return;

    // Anything above standing keeps the user at the table. Standing or below means that the user
    // has left it.
    if (status > user_status::standing) {
        user->delay = delay;
        user->user_status = status;
        if (user_id == m_user_id) m_look_mode = user->is_looking_on();
        tell_scripts("on_game_user_status", *user);
    } else if (user_id != m_user_id) {
        // The scripts are told while the record is still there, so they can look the user up
        // during the callback; the removal must come after. The player's own record is kept and no
        // callback is made for it.
        tell_scripts("on_game_user_left", *user);
        m_seats.remove(user->chair_id);
    }
}

void class_game_frame::on_user_score(packet_reader message) {
    auto* user = m_seats.find(message.i32());
    message.skip(unread::before_score);
    const auto score = read_user_score(message);
    if (!score || !user) return;

    // Has to be compared before set_score() overwrites the old values, or no change would ever be
    // seen.
    const bool changed = user->gold != score->gold || user->score != score->score;
    user->set_score(*score);
    // on_game_user_data follows each score message, even one that repeats the known values;
    // on_game_user_score comes after it and only when gold or score differ.
    tell_scripts("on_game_user_data", *user);
    if (changed) tell_scripts("on_game_user_score", *user);
    auto* card = ui::find_instance<UIGameUserInfo>();
    // An open card that shows somebody else is left as it is.
    if (card && card->get_curr_user_id() == user->user_id) card->on_update_user_data();
}

void class_game_frame::on_user_member(packet_reader message) {
    auto* user = m_seats.find(message.i32());
    // Only the lowest byte is the member level: 0x0102 gives 2.
    const int member = static_cast<std::uint8_t>(message.u32());
    if (!message.ok() || !user || user->member == member) return;
    user->member = member;
    tell_scripts("on_game_user_data", *user);
}

void class_game_frame::on_game_started() {
    // Praise is limited per round, so a new round lets the card offer it again.
    if (auto* card = ui::find_instance<UIGameUserInfo>()) card->forget_praises();
    set_every_status(user_status::playing);
}

// Empty chairs are skipped. Each record is changed before its own callback, while users on later
// chairs still have the old status at that moment.
void class_game_frame::set_every_status(int status) {
    for (int chair = 0; chair < table_seats::most_chairs; ++chair) {
        auto* user = m_seats.at(chair);
        if (!user) continue;
        user->user_status = status;
        tell_scripts("on_game_user_status", *user);
    }
}

// Passes just the id, the chair and whether the user looks on. Scripts fetch the rest from the
// record, so callers must update it first.
void class_game_frame::tell_scripts(const char* callback, const tagUserData& user) const {
    m_scripts.call(callback, {user.user_id, user.chair_id, user.is_looking_on()});
}

}  // namespace hall
