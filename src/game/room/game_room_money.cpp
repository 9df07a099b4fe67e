// The room client: the room's bank, and what the room changes of the player's money and props.
#include <algorithm>

#include "core/net/packet_writer.h"
#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "game/red_packet/ui_game_red_packet.h"
#include "game/room/game_room_impl.h"

namespace hall {
namespace {

// A bank refusal: the bytes between its code and its text.
constexpr std::size_t unread_before_refusal_text = 4;

// A bit of room_kind: every change of money there is shown at once.
constexpr int room_announces_money = 0x10;

// Answers whether the value changed.
template <class T>
bool replace(T& value, std::type_identity_t<T> next) {
    return std::exchange(value, next) != next;
}

bool store_gold(std::int64_t gold) {
    auto* store = get_share_global_data();
    if (store->user_data.gold == gold) return false;
    store->user_data.body_gold = gold;
    store->set_self_gold(gold);
    return true;
}

}  // namespace

// The player waits on the bank's answer; one that does not come ends the connection, which closes the bank.
void class_game_room_impl::query_gold() {
    const reply_wait answer{
        .main = room_main::user, .subs = {room_user::bank_state, room_user::bank_refused}, .newest = &m_bank_readings};
    m_socket.send_data(room_main::user, room_user::bank_query, {}, answer);
}

// The overlay can be tapped away, and a second OK would move the same gold again.
bool class_game_room_impl::access_gold(int type, std::int64_t amount) {
    const reply_wait answer{
        .main = room_main::user, .subs = {room_user::bank_done, room_user::bank_refused}, .alone = &m_bank_transfers};
    return m_socket.send_data(room_main::user, room_user::bank_access,
                              packet_writer().u16(1 - type).u16(type).u32(0).i64(amount), answer);
}

void class_game_room_impl::on_bank_done(packet_reader message) {
    const auto bank_gold = message.i64(), hand_gold = message.i64();
    if (!message.ok()) return;
    m_playground.call(&playground::on_bank_access, bank_gold, hand_gold, class_tools::gbk2utf(message.rest_text()));
}

void class_game_room_impl::on_bank_refused(packet_reader message) {
    const int code = message.i32();
    message.skip(unread_before_refusal_text);
    m_playground.call(&playground::on_bank_access_error, code, class_tools::gbk2utf(message.rest_text()));
}

void class_game_room_impl::on_bank_state(packet_reader message) {
    const auto bank_gold = message.i64(), hand_gold = message.i64();
    const int unit = message.i32();
    if (message.ok()) m_playground.call(&playground::on_bank_query, bank_gold, hand_gold, unit);
}

void class_game_room_impl::on_props(packet_reader message) {
    const auto owned = json_value::parse(message.rest_text());
    if (!owned.valid() || owned["userid"].i32() != m_user_id) return;

    auto* store = get_share_global_data();
    store->set_prop_count_by_id(0, 0);
    for (const auto& prop : owned["prop"].first(player_data::most_funds, "道具")) {
        store->set_prop_count_by_id(prop["id"].u32(), prop["cnt"].count());
    }
    store->set_status_time_by_id(0, 0);
    for (const auto& status : owned["status"].first(player_data::most_funds, "状态")) {
        store->set_status_time_by_id(status["id"].u32(), status["time"].count());
    }
    store->update_user_data();
}

// A packet of nothing, or of less, is none: it would shake the counter for no reward, or take from the balance.
bool class_game_room_impl::on_red_packet_received(packet_reader message) {
    constexpr std::size_t longest_message = 1048;
    if (message.remaining() > longest_message) return false;
    const int user_id = message.i32();
    const auto fen = message.i32();
    if (!message.ok() || user_id != m_user_id) return true;
    if (fen <= 0) {
        log_info("a red packet of %d fen is ignored", fen);
        return true;
    }

    if (auto* counter = UIGameRedPacket::Instance()) counter->setmoneyrain(fen);
    auto& balance = get_share_global_data()->user_data.red_packet;
    balance = static_cast<int>(std::min<std::int64_t>(std::int64_t{balance} + fen, INT32_MAX));
    return true;
}

void class_game_room_impl::store_own_score(const tagUserScore& score) {
    auto* store = get_share_global_data();
    auto& player = store->user_data;
    const bool praise_changed = replace(player.praise, score.praise);
    const bool charm_changed = replace(player.charm, score.charm);
    const bool money_changed = m_room.room_mode & room_modes::red_packet
                                   ? replace(player.beans, static_cast<int>(score.gold))
                                   : store_gold(score.gold);
    if (praise_changed || charm_changed || (money_changed && (m_room.room_kind & room_announces_money))) {
        store->update_user_data();
    }
}

}  // namespace hall
