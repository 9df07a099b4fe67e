#include "core/protocol/game_auxi.h"

#include <utility>

#include "core/protocol/auxi_commands.h"
#include "core/protocol/login_server.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"

namespace hall {
namespace {

constexpr int main_auxi = auxi_command::main;
namespace ask = auxi_command::ask;
namespace answer = auxi_command::answer;

constexpr std::size_t room_code_size = 12, room_name_size = 32, create_text_size = 256, room_record_size = 68;
constexpr std::size_t max_code_length = 15, max_name_length = 31;

// The bytes of the auxiliary server's replies that the client does not read.
namespace unread {
constexpr std::size_t before_counters = 8;    // own room: at 16
constexpr std::size_t before_room_name = 4;   // own room: at 32
constexpr std::size_t before_owner = 4;       // found: at 0
constexpr std::size_t before_base_text = 16;  // found: at 44
}  // namespace unread

packet_writer player_request() {
    const auto& user = get_share_global_data()->user_data;
    return base_request().i32(user.user_id).text(user.session, field_size::session);
}

// Both cut a name between characters.
std::string fitted_gbk_name(const std::string& name) {
    std::size_t end = 0;
    for (std::size_t next = 0; next <= std::min(name.size(), max_name_length); next += name[next] & 0x80 ? 2 : 1) {
        end = next;
    }
    return name.substr(0, end);
}

std::string fitted_utf8_name(const std::string& gbk_name) {
    const auto name = class_tools::gbk2utf(gbk_name);
    auto end = std::min(name.size(), max_name_length);
    while (end > 0 && (name[end] & 0xc0) == 0x80) --end;
    return name.substr(0, end);
}

struct_select_private_data read_own_room(packet_reader& reply) {
    struct_select_private_data room;
    room.room_code = reply.text(room_code_size).substr(0, room_code_size - 1);
    room.kind_id = reply.i32();
    reply.skip(unread::before_counters);
    room.first_counter = reply.i32();
    room.second_counter = reply.i32();
    reply.skip(unread::before_room_name);
    room.room_name = fitted_utf8_name(reply.text(room_name_size));
    return room;
}

}  // namespace

class_game_auxi* get_share_game_auxi() { return &shared<class_game_auxi>(); }

void class_game_auxi::create_private_room(int template_id, int item_kind, int option_index) {
    auto payload = player_request();
    payload.text(get_share_global_data()->get_client_serial(), field_size::serial);
    payload.i32(template_id).i32(option_index).i32(item_kind).last_text("", create_text_size);
    if (start({ask::create, payload.data(), "创建桌子协议"})) m_creation = m_creating.take();
}

void class_game_auxi::dismiss_private_room(const std::string& code) {
    start({ask::dismiss, player_request().text(code, room_code_size).data(), "解散桌子协议"});
}

void class_game_auxi::enter_private_room(const std::string& code) {
    m_room_code = code.substr(0, max_code_length);
    start({ask::enter, base_request().text(m_room_code, room_code_size).data(), "进入桌子协议"});
}

void class_game_auxi::select_private_room() { start({ask::query, player_request().data(), "查询私人房桌子协议"}); }

bool class_game_auxi::start(request next) {
    if (m_creating.is_taken()) {
        log_info("%s(%s)...", next.log_name, request_under_way_text);
        m_callback.call(&class_auxi_callback::on_enter_auxi_result, auxi_result::failed, request_under_way_text);
        return false;
    }
    m_pending = std::move(next);
    m_pending.asker = m_callback;
    const auto login = get_login_server();
    m_socket.socket_close();
    m_socket.socket_connect(login.addresses, login.port + 1);
    return true;
}

void class_game_auxi::on_socket_connect(int code) {
    log_connect_code(code);
    if (code != connect_code::connected) return report(auxi_result::failed, std::to_string(code));
    // Every request has one answer, and the player waits for it.
    const bool sent = m_socket.send_data(main_auxi, m_pending.sub, m_pending.payload, {.main = main_auxi});
    log_info("%s(%s)...", m_pending.log_name, sent_text(sent));
}

void class_game_auxi::on_socket_close(int code) {
    log_close_code(code);
    report(auxi_result::failed, std::to_string(code));
}

void class_game_auxi::on_socket_receive(int main, int sub, packet_reader reply) {
    m_socket.socket_close();
    if (main == main_auxi && handle_reply(sub, reply)) return;
    log_info("接收未知错误...");
    report(auxi_result::failed, "好友房失败...");
}

bool class_game_auxi::handle_reply(int sub, packet_reader reply) {
    switch (sub) {
        case answer::created: return on_created(reply);
        case answer::dismissed: return on_dismissed(reply);
        case answer::found: return on_found(reply);
        case answer::listed: return on_listed(reply);
        case answer::create_refused: return on_refused(reply, auxi_result::create_refused, "用户创建房间失败");
        case answer::dismiss_refused: return on_refused(reply, auxi_result::dismiss_refused, "用户解散房间失败");
        case answer::enter_refused: return on_refused(reply, auxi_result::enter_refused, "用户加入房间失败");
        case answer::query_refused: return on_refused(reply, auxi_result::query_refused, "用户查询房间失败");
        default: return false;
    }
}

bool class_game_auxi::on_created(packet_reader reply) {
    const auto kind_id = reply.i32(), server_id = reply.i32();
    if (!reply.ok()) return false;
    m_room_kind_id = kind_id;
    m_room_server_id = server_id;
    m_room_code = reply.rest_text().substr(0, max_code_length);
    log_info("用户创建房间成功(%s)...", m_room_code.c_str());
    report(auxi_result::created);
    return true;
}

bool class_game_auxi::on_dismissed(packet_reader reply) {
    const auto number = reply.i32();
    if (!reply.ok()) return false;
    log_info("用户解散房间成功(%d)...", number);
    report(auxi_result::dismissed);
    return true;
}

bool class_game_auxi::on_found(packet_reader reply) {
    reply.skip(unread::before_owner);
    const auto owner = reply.text(field_size::nickname);
    const auto kind_id = reply.i32(), server_id = reply.i32();
    reply.skip(unread::before_base_text);
    if (!reply.ok()) return false;
    m_room_kind_id = kind_id;
    m_room_server_id = server_id;
    m_enter_private_data = {fitted_gbk_name(owner), kind_id, fitted_utf8_name(reply.rest_text())};
    log_info("用户加入房间成功(%d)...", kind_id);
    report(auxi_result::found);
    return true;
}

bool class_game_auxi::on_listed(packet_reader reply) {
    const std::size_t count = reply.remaining() % room_record_size == 0 ? reply.remaining() / room_record_size : 0;
    m_select_private_data.clear();
    while (m_select_private_data.size() < count) m_select_private_data.push_back(read_own_room(reply));
    report(auxi_result::listed);
    log_info("用户查询房间成功(%zu)...", count);
    return true;
}

bool class_game_auxi::on_refused(packet_reader reply, int type, const char* log_name) {
    const auto code = reply.i32();
    if (!reply.ok()) return false;
    const auto message = class_tools::gbk2utf(reply.rest_text());
    log_info("%s(%d)...", log_name, code);
    log_refusal_message(message);
    report(type, message);
    return true;
}

void class_game_auxi::report(int type, const std::string& text) {
    const auto asker = std::exchange(m_pending, {}).asker;
    m_creating.release(std::exchange(m_creation, 0));
    asker.call(&class_auxi_callback::on_enter_auxi_result, type, text);
}

}  // namespace hall
