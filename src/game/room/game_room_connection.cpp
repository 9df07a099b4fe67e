// The room client: connecting, logging on, and sorting what arrives.
#include "core/net/packet_writer.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/base/text.h"
#include "game/room/game_room_impl.h"
#include "ui/popups/ui_hinting.h"

namespace hall {
namespace {

// A pool of up to eight routes comes back whole and in its own order. From a larger one, eight are
// drawn at random without putting any back, so 20 entries give 8 of them. The pool is taken by
// value, so the erasing leaves the caller's list as it was.
std::vector<std::string> choose_routes(std::vector<std::string> pool) {
    constexpr std::size_t most_routes = 8;
    if (pool.size() <= most_routes) return pool;

    std::vector<std::string> chosen;
    while (chosen.size() < most_routes) {
        const auto drawn = pool.begin() + random_below(static_cast<int>(pool.size()));
        chosen.push_back(*drawn);
        // Comes after the copy, since erasing makes the iterator invalid.
        pool.erase(drawn);
    }
    return chosen;
}

// Routes "a" and "b" build "|a|b", and dropping the first bar leaves "a|b". The room's own address
// is used only when there are no routes.
std::string addresses_of(const struct_room_data& room) {
    std::string list;
    for (const auto& route : choose_routes(get_share_global_data()->routes)) list += "|" + route;
    return list.empty() ? room.address : list.substr(1);
}

// A crowded room sends a packet for every player and table, at most one of them each update.
constexpr double room_state_seconds = 60;

std::string connect_failure(int code) { return format("连接游戏服务失败...(%d)", code); }

}  // namespace

class_game_room* get_share_game_room() { return &shared<class_game_room_impl>(); }

game_socket_inputs room_connection() {
    auto inputs = operator_connection();
    inputs.tell_player = [](const std::string& text) { UIHinting::ShowHinting(text); };
    return inputs;
}

// Resets what belonged to the former entry, then closes and connects. The listeners are kept,
// since they are the ones to hear how the entry goes, and so is m_reentries, which has to count
// across entries made in a row.
void class_game_room_impl::init_game_room(const struct_game_data& game, const struct_room_data& room) {
    m_game = game;
    m_room = room;
    m_user_id = get_share_global_data()->user_data.user_id;
    m_relay.clear();
    m_relay.forget_pauses();
    m_users.clear();
    m_rule.clear();

    close_socket();
    m_socket.socket_connect(addresses_of(m_room), m_room.port);  // a connect that cannot start fails like one that did
    m_callback.call(&class_game_room_callback::on_enter_room_start);
}

void class_game_room_impl::init_game_room_with_friend_field(const struct_game_data& game, const struct_room_data& room,
                                                            const std::string& friend_field) {
    m_friend_field = friend_field;
    init_game_room(game, room);
}

void class_game_room_impl::update() {
    // The socket goes first, so that what it puts in the relay can reach the frame in the same
    // update.
    m_socket.update();
    m_relay.deliver_to(m_frame);
}

bool class_game_room_impl::send_data_to_server(int main, int sub, std::string_view payload) {
    return m_socket.send_data(main, sub, payload);
}

bool class_game_room_impl::send_data_to_server(int main, int sub, std::string_view payload, reply_wait wait) {
    return m_socket.send_data(main, sub, payload, std::move(wait));
}

void class_game_room_impl::on_socket_connect(int code) {
    log_info("网络连接状态connect：%d", code);
    if (code == connect_code::connected) return send_logon();
    report_failure(room_result::connect_failed, connect_failure(code), code);
}

// Who hears of the loss depends on the scene. The playground and the game get an empty text while
// they may enter again, and the failure text once the allowance is used up; an entry from the
// lobby simply fails and spends nothing.
void class_game_room_impl::on_socket_close(int code) {
    log_info("网络关闭状态close：%d", code);
    const int scene = get_share_global_data()->get_curr_scene();
    if (scene == scene_id::playground) {
        // Asked once and kept, because each call changes the count, and the code and the text must
        // agree.
        const bool again = may_enter_again();
        m_playground.call(&playground::on_enter_finish,
                          again ? room_result::connection_lost : room_result::connect_failed,
                          again ? "" : connect_failure(code), code);
    } else if (scene == scene_id::lobby || (m_callback && !m_frame)) {
        // A frame that is entering the room again hears nothing from the relay, and would wait for ever.
        report_entry(room_result::connect_failed, connect_failure(code), code);
    } else {
        m_relay.send_data_to_client(channel::closed, may_enter_again() ? "" : connect_failure(code));
    }
}

// The room keeps dropping the player, or never sends what the player waits for: past the allowance it is lost.
bool class_game_room_impl::may_enter_again() {
    if (m_reentries.spend()) return true;
    // The run of re-entries ends here, so the next one starts with the full allowance.
    m_reentries.reset();
    return false;
}

void class_game_room_impl::on_socket_receive(int main, int sub, packet_reader message) {
    if (dispatch(main, sub, message)) return;
    // dispatch reads its own copy of the message, so remaining() is still the whole length here.
    log_info("room message %d/%d has a wrong length (%zu)", main, sub, message.remaining());
    // Closed before anyone is told, so that a listener that answers by connecting again does not
    // lose its new connection here.
    close_socket();

    // Not reported as a lost connection: entering again would most likely meet the same message, for ever.
    const auto text = connect_failure(close_code::read_failed);
    if (m_callback || m_playground) return report_failure(room_result::connect_failed, text, close_code::read_failed);
    m_relay.send_data_to_client(channel::closed, text);
}

// A false answer makes on_socket_receive close the connection. Only the user, info, table and
// system handlers can give one; logon, game and frame messages, and numbers that match nothing,
// count as accepted.
bool class_game_room_impl::dispatch(int main, int sub, packet_reader message) {
    if (main == room_main::user) return on_user_message(sub, message);
    if (main == room_main::info && sub == room_info::room) return on_room_info(message);
    if (main == room_main::info && sub == room_info::rule) return on_rule(message);
    if (main == room_main::table && sub == room_table::all_states) return on_all_table_states(message);
    if (main == room_main::table && sub == room_table::state) return on_table_state(message);
    if (main == room_main::system && sub == room_system::message) return on_system_message(message);
    if (main == room_main::logon) on_logon_message(sub, message);
    if (main == room_main::game || main == room_main::frame) on_game_message(main, sub, message);
    return true;
}

void class_game_room_impl::send_logon() {
    constexpr int mobile_client = 2;
    const auto* store = get_share_global_data();
    packet_writer logon;
    // The order and width of these writes are the layout of the message, so no field can be moved
    // or resized on this side alone.
    logon.i32(class_tools::to_int(m_friend_field)).u32(0).i32(m_user_id);
    logon.text(store->user_data.password_md5, room_logon::secret_size);
    logon.text(store->user_data.session, room_logon::secret_size).zeros(2);
    logon.i32(mobile_client).i32(store->get_area_id()).i32(store->get_channel_id());
    logon.i32(store->get_kind_id()).i32(store->get_version());
    // The player waits at the door for the answer, and then for the room's whole state.
    const reply_wait answer{.main = room_main::logon, .subs = {room_logon::accepted, room_logon::refused}};
    const bool sent = m_socket.send_data(room_main::logon, room_logon::request, logon, answer);
    log_info("发送房间登陆协议(%s)...", sent ? "成功" : "失败");
}

void class_game_room_impl::on_logon_message(int sub, packet_reader message) {
    if (sub == room_logon::refused) return on_logon_refused(message);
    if (sub == room_logon::finished) return on_logon_finished();
    if (sub != room_logon::accepted) return;

    const int user_id = message.i32();
    // own_user looks the player up by this id, so a number from a message that was too short must
    // not replace the one from the store.
    if (!message.ok()) return;
    m_user_id = user_id;
    m_socket.await_reply({.main = room_main::logon, .subs = {room_logon::finished}, .seconds = room_state_seconds});
    log_info("房间登陆成功...%d", m_user_id);
}

void class_game_room_impl::on_logon_refused(packet_reader message) {
    const int code = message.i32();
    const auto text = class_tools::gbk2utf(message.rest_text());
    close_socket();
    log_info("房间登陆失败(%d)...", code);
    report_failure(room_result::logon_refused, format("%s(%d)", text.c_str(), code), code);
}

// The player's own record decides where to go: back to the game if already at a table, else to the
// playground, or straight to a chair. Without that record nothing more happens here.
void class_game_room_impl::on_logon_finished() {
    log_info("房间结束...%d", m_user_id);
    // What the playground waits for; a game waits for its own state.
    if (get_share_global_data()->get_curr_scene() == scene_id::playground) m_reentries.reset();
    const auto* own = own_user();
    if (!own) return;
    if (own->has_table()) return enter_game();

    // Unset counts as "0"; a "1" skips the playground even in a room that has it.
    const bool quick_game = class_tools::to_int(get_share_global_data()->get_config_value("quick_game", "0")) == 1;
    if ((m_room.room_kind & room_bit::playground) && !quick_game) return start_playground();
    sit_down();
}

void class_game_room_impl::report_entry(int code, const std::string& message, int error) const {
    m_callback.call(&class_game_room_callback::on_enter_room_finish, code, message, error);
}

// The playground is the one that waits while it reconnects.
void class_game_room_impl::report_failure(int code, const std::string& message, int error) const {
    report_entry(code, message, error);
    m_playground.call(&playground::on_enter_finish, code, message, error);
}

}  // namespace hall
