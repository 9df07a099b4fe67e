/*
 * Keeps one connection to a push server going and turns its events into notifications, stored
 * friend data and calls to the friend panel. update() drives it: it starts a delayed try that is
 * due, gives the socket its turn, and then sends what the setters have only marked as changed, the
 * registration before the room. A successful connect sets both marks, so a new connection
 * introduces itself again. Events enter through on_socket_receive, which picks the handler by
 * command. Requests leave through send, which refuses them until m_registered is set.
 */
#include "core/protocol/game_push.h"
#include "core/protocol/push_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/net/packet_writer.h"
#include "core/protocol/client_flags.h"
#include "core/store/global_data.h"
#include "core/store/notifications.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"

namespace hall {
namespace {

constexpr int main_push = push_command::main;
namespace ask = push_command::ask;
namespace heard = push_command::heard;

constexpr int client_type = 2;
constexpr int behavior_registered = 1;
constexpr std::size_t text_size = 1024, behavior_reserved_size = 28;
constexpr std::size_t max_messages = 21;

// The bytes of the push server's events that the client does not read.
namespace unread {
// "at" is the offset where the unread bytes begin. In a guide action the push id lies at 0, these
// four bytes at 4 and the text from 8 on.
constexpr std::size_t before_action_text = 4;          // guide action: at 4
constexpr std::size_t before_application_result = 12;  // application result: at 0
constexpr std::size_t before_chat_id = 4;              // own chat confirmed: at 0
constexpr std::size_t before_answer_result = 4;        // answer result: at 0
constexpr std::size_t before_answer_text = 4;          // answer result: at 8
constexpr std::size_t before_deletion_result = 4;      // friend deleted: at 0
}  // namespace unread
constexpr auto reconnect_setting = "push_reconnect";
// Tries go on at once, to the next server each time, but a list of servers that all fail is not tried again and again
// without end: after these, the pause between two tries grows up to a minute.
constexpr int most_immediate_tries = 8;
constexpr double first_pause_seconds = 2, longest_pause_seconds = 60;

int own_user_id() { return get_share_global_data()->user_data.user_id; }

reply_wait answered_by(int sub, engine::Callback<> on_no_answer = {}) {
    return {.main = main_push, .subs = {sub}, .on_no_answer = std::move(on_no_answer)};
}

// The draw is seeded with the current second: a server that is down is tried for a second, then another may be.
std::size_t draw_server(std::size_t count) {
    const auto now = epoch_seconds();
    // nrand48 works on this array alone, so the draw neither uses nor disturbs the state of the
    // process-wide generator. The caller must not pass a count of 0, which would divide by zero.
    unsigned short state[] = {0x330e, static_cast<unsigned short>(now), static_cast<unsigned short>(now >> 16)};
    return static_cast<std::size_t>(nrand48(state)) % count;
}

// How far the friend data has been fetched, so that the server can say what is new.
std::string registration_text() {
    auto* store = get_share_global_data();
    auto text = json_value::object({{"chatid", store->get_config_int(store->make_url("friend_chat_{USERID}"))},
                                    {"udid", store->get_config_value(store->make_url("friend_list_{USERID}"))},
                                    {"module", static_cast<std::int32_t>(store->module_mask)}})
                    .styled();
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
    return text;
}

// Chat texts travel as URL-encoded GBK and are kept as URL-encoded UTF-8.
std::string stored_chat_text(const json_value& text) {
    // The bytes have to be decoded before the character set can be changed: the GBK text "%C4%E3"
    // is stored as "%E4%BD%A0".
    return class_tools::url_encode(class_tools::gbk2utf(class_tools::url_decode(text.str())));
}

void store_own_chat(const struct_friend_chat& line) {
    auto* store = get_share_global_data();
    store->insert_friend_chat(line);
    store->update_friend_intimacy(line.userid);
    store->update_friend_dialogue({.userid = line.userid, .read = 0, .chatid = 0, .deadline = line.deadline});
}

void forget_friend(int user_id) {
    auto* store = get_share_global_data();
    // The three deletions come before the select, so that the refreshed cache no longer holds the
    // friend.
    store->delete_friend_data(user_id);
    store->delete_friend_chat(user_id);
    store->delete_friend_dialogue(user_id);
    std::vector<struct_friend_data> remaining;
    store->select_friend_list(remaining);  // refreshes the store's cache
}

}  // namespace

class_game_push* get_share_game_push() { return &shared<class_game_push>(); }

// A fresh start forgets earlier failures and cancels a pause that is still running. With no
// servers in the store it passes 0 instead of drawing; connect_to then just closes the old
// connection, and no further try is scheduled.
void class_game_push::init_game_push() {
    m_fruitless_tries = 0;
    m_next_try.reset();
    const auto count = get_share_global_data()->push_services.size();
    connect_to(count == 0 ? 0 : draw_server(count));
}

void class_game_push::start_with_user_rights() {
    init_game_push();
    // Setting the rights after the connect is early enough, because the registration that carries
    // them is sent by update() and not by the connect itself.
    set_rights(get_share_global_data()->get_user_right());
}

void class_game_push::connect_to(std::size_t server) {
    // Cleared before the old socket goes, so that nothing is sent until the new connection has
    // reported success.
    m_registered = false;
    m_socket.socket_close();
    const auto& servers = get_share_global_data()->push_services;
    if (servers.empty()) return;
    // The remainder wraps the caller's m_server + 1 round: with three servers, 3 becomes 0. It
    // also keeps the index valid when the store's list has become shorter since the last try.
    m_server = server % servers.size();
    m_socket.socket_connect(servers[m_server].address, servers[m_server].port);
}

// Called after a failed connect or a closed connection. The rights are read afresh from the store,
// which replaces what add_right and remove_right had left in m_rights.
void class_game_push::try_again() {
    set_rights(get_share_global_data()->get_user_right());
    // Failures 1 to 7 give a negative number and go straight to the next server; with the first
    // connect that makes eight tries without a pause. The eighth failure gives 0 and starts the
    // pauses.
    const int paused = ++m_fruitless_tries - most_immediate_tries;
    if (paused < 0) return connect_to(m_server + 1);
    // connect_to, which otherwise clears this, runs only after the pause; until then requests must
    // be refused. The log line below appears once in a row of failures, at the first pause.
    m_registered = false;
    if (paused == 0) log_info("推送服务器连接失败%d次，稍后重试", m_fruitless_tries);
    constexpr int most_doublings = 5;
    // The pauses are 2, 4, 8, 16 and 32 seconds, then 64 cut down to 60. The limit on the
    // doublings keeps the exponent small however long the failures go on.
    m_next_try = steady_seconds() +
                 std::min(longest_pause_seconds, std::ldexp(first_pause_seconds, std::min(paused, most_doublings)));
}

void class_game_push::update() {
    if (m_next_try && steady_seconds() >= *m_next_try) {
        // Reset before connecting, so that the pause fires once and a failure reported during
        // connect_to can set the next one without its being wiped.
        m_next_try.reset();
        connect_to(m_server + 1);
    }
    m_socket.update();
    // Tested after the socket's turn, so that a connection made or lost during it counts in this
    // same call.
    if (!m_registered) return;
    // Must stay ahead of the friend updates: registering empties their queue, since the server
    // repeats what is still due, and a kind handed over just before would reach the panel twice.
    if (m_rights_changed) send_registration();
    if (m_room_changed) send_room();
    hand_over_friend_update();
}

void class_game_push::set_rights(std::uint32_t bits) {
    // Nothing is sent here, so several changes between two updates end in one registration with
    // the last value. Setting an unchanged value still registers again.
    m_rights = bits;
    m_rights_changed = true;
}

void class_game_push::enter_room(int kind, int server) {
    // The room is remembered after it has been sent, because on_socket_connect marks it as changed
    // and the next server has to be told of it too.
    m_room_kind = kind;
    m_room_server = server;
    m_room_changed = true;
}

bool class_game_push::push_user_behavior(int type, int kind, int room) {
    const auto& user = get_share_global_data()->user_data;
    packet_writer report;
    // The order of the calls is the layout of the packet, and the three balances take 64 bits. The
    // fields make 60 bytes, and the reserved zeros bring the report to 88.
    report.i32(type).i32(user.user_id).i32(kind).i32(room).i64(user.gold).i64(user.bank_gold).i64(user.ingot);
    report.i32(user.pay_count).i32(user.beans).i32(user.red_packet).i32(user.exp).u32(client_flags());
    return send(ask::behavior, report.zeros(behavior_reserved_size));
}

bool class_game_push::push_action_back(int value) {
    // The id is the one that on_socket_push_action stored last, so an answer refers to the latest
    // guide action.
    const int push_id = get_share_global_data()->get_push_id();
    return send(ask::action_back, packet_writer().i32(own_user_id()).i32(push_id).i32(value));
}

bool class_game_push::push_friend_apply(int user_id, const std::string& greeting, int source,
                                        engine::Callback<> on_no_answer) {
    // Cut after the conversion, because the limit counts GBK bytes: at most 1023 of them, which
    // leaves one byte of the field for the NUL.
    const auto text = class_tools::gbk_prefix(class_tools::utf2gbk(greeting), text_size - 1);
    return send_friend_request(ask::apply, user_id, packet_writer().i32(source).text(text, text_size),
                               answered_by(heard::applied, std::move(on_no_answer)));
}

// The server answers every line, in the order they were sent.
bool class_game_push::push_friend_chat(int user_id, const std::string& text, engine::Callback<> on_no_answer) {
    // Unlike a greeting, the text is neither converted nor shortened here, so the caller passes it
    // in the form in which it travels.
    return send_friend_request(ask::chat, user_id, packet_writer().text(text, text_size),
                               answered_by(heard::chatted, std::move(on_no_answer)));
}

bool class_game_push::push_friend_agree(int user_id, int agree, engine::Callback<> on_no_answer) {
    return send_friend_request(ask::agree, user_id, packet_writer().i32(agree),
                               answered_by(heard::agreed, std::move(on_no_answer)));
}

bool class_game_push::push_friend_delete(int user_id, engine::Callback<> on_no_answer) {
    return send_friend_request(ask::delete_friend, user_id, {},
                               answered_by(heard::friend_deleted, std::move(on_no_answer)));
}

// When the answer does not come, the marks stay as they are until the next panel asks again.
bool class_game_push::push_friend_status() { return send(ask::online, {}, answered_by(heard::online_ends)); }

void class_game_push::insert_bugle_message(const std::string& json) {
    const auto bugle = json_value::parse(json);
    // The counterpart of the test in on_socket_push_bugle: the player's own bugle is shown here in
    // any version, while one of somebody else needs the full version.
    if (bugle["userid"].i32() == own_user_id() || get_share_global_data()->is_full_version()) {
        show_bugle(bugle["msg"].str());
    }
}

void class_game_push::add_listen(NotificationCenter::Observer observer, const std::string& name) {
    NotificationCenter::instance().addObserver(name, std::move(observer));
}

void class_game_push::remove_listen(const Ref* target, const std::string& name) {
    NotificationCenter::instance().removeObserver(target, name);
}

void class_game_push::on_socket_connect(int code) {
    // A failed connect is followed by another try whatever the reconnect setting says; the setting
    // decides only about a connection that closes.
    if (code != connect_code::connected) return try_again();
    // Only marks are set; the next steps of update() send the registration and the room. A player
    // who has entered no room is reported with kind 0 and server 0.
    m_registered = m_rights_changed = m_room_changed = true;
    get_share_global_data()->set_config_value(reconnect_setting, "1");
}

void class_game_push::on_socket_close(int) {
    if (get_share_global_data()->get_config_value(reconnect_setting, "0") == "1") try_again();
}

// An event that is too short is dropped whole.
void class_game_push::on_socket_receive(int main, int sub, packet_reader event) {
    // Reset by a packet and not by the connect: a server that accepts connections and closes them
    // unheard would otherwise be tried without ever a pause. A packet with a foreign main command
    // counts as well.
    m_fruitless_tries = 0;
    if (main != main_push) return;
    // These are the numbers the server sends. They can coincide with those of the client: 234 is
    // online_ends here, but delete_friend when asked. Other numbers are ignored.
    switch (sub) {
        case heard::notice: return on_socket_push_message(event);
        case heard::bugle: return on_socket_push_bugle(event);
        case heard::action: return on_socket_push_action(event);
        case heard::applied: return on_socket_push_apply(event);
        case heard::chatted: return on_socket_push_chat(event);
        case heard::friend_update: return on_socket_push_friend_updata(event);
        case heard::agreed: return on_socket_push_agree(event);
        case heard::online_begins: return on_socket_push_status_start();
        case heard::online_friend: return on_socket_push_status_ret(event);
        case heard::online_ends: return on_socket_push_status_finish();
        case heard::friend_deleted: return on_socket_push_friend_delete(event);
    }
}

void class_game_push::on_socket_push_message(packet_reader event) {
    show_message(struct_push_message::notice, class_tools::gbk2utf(event.rest_text()));
}

void class_game_push::on_socket_push_bugle(packet_reader event) {
    const auto bugle = json_value::parse(class_tools::gbk2utf(event.rest_text()));
    // The player's own bugle is left out, as insert_bugle_message has already shown it.
    if (bugle["userid"].i32() != own_user_id() && get_share_global_data()->is_full_version()) {
        show_bugle(bugle["msg"].str());
    }
}

void class_game_push::on_socket_push_action(packet_reader event) {
    const auto push_id = event.i32();
    event.skip(unread::before_action_text);
    if (!event.ok()) return;
    // Stored before the answer, since push_action_back reads the id from the store. The receipt
    // goes out even when the guide module is off and nobody is notified.
    get_share_global_data()->set_push_id(push_id);
    push_action_back(guide_answer::received);
    if (!get_share_global_data()->have_module_guide()) return;
    NotificationCenter::instance().post(notification::push_action, class_tools::gbk2utf(event.rest_text()));
}

void class_game_push::on_socket_push_apply(packet_reader event) {
    // The result lies at 12 and the text from 16 on. Zero means success and is passed over in
    // silence, so the panel hears only of refusals.
    event.skip(unread::before_application_result);
    const auto result = event.u32();
    if (event.ok() && result != 0) tell_refusal(heard::applied, event.rest_text());
}

void class_game_push::on_socket_push_chat(packet_reader event) {
    event.skip(unread::before_chat_id);
    // Declarators are initialised from left to right, so the reads follow the packet: chat id at
    // 4, friend at 8, result at 12. Reordering the names would swap the values.
    const auto chat_id = event.i32(), friend_id = event.i32(), result = event.i32();
    const auto text = event.rest_text();
    if (!event.ok()) return;
    if (result != 0) return tell_refusal(heard::chatted, text);

    // Said before the content is parsed, so that a line whose content cannot be read still counts
    // as delivered. A refused line has already left through tell_refusal.
    m_friend_panel.call(&class_friend_callback::on_back_chat_delivered);
    const auto content = json_value::parse(text);
    if (!content.valid()) return;
    const struct_friend_chat line{.userid = friend_id,
                                  .issend = struct_friend_chat::from_self,
                                  .chat = stored_chat_text(content["context"]),
                                  .chatid = chat_id,
                                  .title = stored_chat_text(content["title"]),
                                  .task = stored_chat_text(content["action"]),
                                  .deadline = static_cast<int>(epoch_seconds())};
    // A fetch that was under way can bring the line before its confirmation does.
    if (get_share_global_data()->have_friend_chat(friend_id, chat_id)) return;
    store_own_chat(line);
    m_friend_panel.call(&class_friend_callback::on_back_user_talk, line);
}

void class_game_push::on_socket_push_friend_updata(packet_reader event) {
    const auto kind = event.i32();
    // Queued and not handed over at once, because the panel may not be open yet;
    // hand_over_friend_update empties the queue.
    if (event.ok()) m_friend_updates.push_back(kind);
}

void class_game_push::on_socket_push_agree(packet_reader event) {
    event.skip(unread::before_answer_result);
    const auto result = event.u32();
    // The result lies at 4, and four more unread bytes separate it from the text at 12.
    event.skip(unread::before_answer_text);
    if (event.ok() && result != 0) tell_refusal(heard::agreed, event.rest_text());
}

void class_game_push::on_socket_push_status_start() {
    m_online_friends.clear();
    // Ids are accepted only between the begin and the end event; one that comes outside them is
    // dropped by on_socket_push_status_ret.
    m_collecting_online = true;
}

void class_game_push::on_socket_push_status_ret(packet_reader event) {
    const auto user_id = event.i32();
    if (event.ok() && m_collecting_online) m_online_friends.push_back(user_id);
}

void class_game_push::on_socket_push_status_finish() {
    m_collecting_online = false;
    // The list is kept until the next begin event, so an end event without a begin hands over the
    // previous list again.
    m_friend_panel.call(&class_friend_callback::on_back_status, m_online_friends);
}

void class_game_push::on_socket_push_friend_delete(packet_reader event) {
    event.skip(unread::before_deletion_result);
    const auto result = event.i32(), user_id = event.i32();
    if (!event.ok()) return;
    if (result != 0) return tell_refusal(heard::friend_deleted, event.rest_text());
    // The store is changed before the panel hears of it. The id is passed on as it came, including
    // the 0 that stands for every friend.
    forget_friend(user_id);
    m_friend_panel.call(&class_friend_callback::on_back_delete_user, user_id);
}

void class_game_push::send_registration() {
    auto* store = get_share_global_data();
    m_friend_updates.clear();  // the server answers with what is still due
    packet_writer request;
    request.i32(own_user_id()).u32(m_rights).i32(client_type).i32(store->get_area_id()).i32(store->get_channel_id());
    request.i32(store->get_kind_id()).i32(store->get_version()).text(registration_text(), text_size);
    send(ask::registration, request);
    // Follows the registration on the same connection, so that the server knows the player before
    // it gets the report.
    push_user_behavior(behavior_registered, 0, 0);
    class_tools::umeng_init(own_user_id(), m_rights);
    m_rights_changed = false;
}

void class_game_push::send_room() {
    send(ask::room, packet_writer().i32(own_user_id()).i32(m_room_kind).i32(m_room_server));
    m_room_changed = false;
}

bool class_game_push::send(int sub, std::string_view payload, std::optional<reply_wait> wait) {
    // A wait refused here is dropped without calling on_no_answer; the caller learns of it from
    // the false alone.
    if (!m_registered) return false;
    return wait ? m_socket.send_data(main_push, sub, payload, std::move(*wait))
                : m_socket.send_data(main_push, sub, payload);
}

bool class_game_push::send_friend_request(int sub, int user_id, std::string_view details,
                                          std::optional<reply_wait> wait) {
    // m_registered is tested here as well as in send, because building the packet uses up a
    // sequence number, and an unsent request must not take one. The count runs on across
    // connections.
    return m_registered && send(sub, packet_writer().u32(m_sequence++).i32(user_id).bytes(details), std::move(wait));
}

void class_game_push::hand_over_friend_update() {
    if (m_friend_updates.empty() || !m_friend_panel) return;
    const int kind = m_friend_updates.front();
    // Removed before the call, so that a panel that calls back into this class does not meet the
    // same entry again. One entry is handed over per update.
    m_friend_updates.pop_front();
    m_friend_panel.call(&class_friend_callback::on_back_update_message, kind);
}

void class_game_push::tell_refusal(int sub, const std::string& gbk_text) {
    m_friend_panel.call(&class_friend_callback::on_back_message, sub, class_tools::gbk2utf(gbk_text));
}

void class_game_push::show_bugle(const std::string& encoded_text) {
    const auto text = class_tools::base64_decode(encoded_text);
    // A bugle without a text, or with one that decodes to nothing, is neither kept nor shown.
    if (!text.empty()) show_message(struct_push_message::bugle, text);
}

void class_game_push::keep_message(int type, const std::string& text) {
    while (m_push_message_list.size() >= max_messages) m_push_message_list.pop_front();
    // Room is made first, so the list never exceeds its bound: the 22nd message pushes out the
    // oldest and 21 remain.
    m_push_message_list.push_back({type, text});
}

void class_game_push::show_message(int type, const std::string& text) {
    // Kept before the notification is posted, so that an observer that reads push_messages()
    // already finds the new entry at the end.
    keep_message(type, text);
    const auto* name = type == struct_push_message::bugle ? notification::push_bugle : notification::push_message;
    NotificationCenter::instance().post(name, text);
}

}  // namespace hall
