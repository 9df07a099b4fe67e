#include "core/protocol/game_lobby.h"
#include "core/protocol/login_commands.h"

#include "core/protocol/client_flags.h"
#include "core/protocol/game_push.h"
#include "core/store/config_readers.h"
#include "core/store/global_data.h"
#include "core/store/ids.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"

namespace hall {
namespace {

constexpr int main_login = login_command::main;
namespace ask = login_command::ask;
namespace answer = login_command::answer;

constexpr std::size_t digest_size = 33, app_id_size = 33, wechat_code_size = 33, phone_code_size = 16;
constexpr std::size_t token_size = 1024, game_groups_size = 511;

// The one distribution whose WeChat codes do not fit the fixed field.
constexpr int long_code_area = 1, long_code_channel = 22;

// The words of the user record that the client does not keep, where they lie.
namespace unread {
constexpr std::size_t after_phone = 4;         // at 154
constexpr std::size_t after_rights = 4;        // at 166
constexpr std::size_t after_praise = 4;        // at 190
constexpr std::size_t after_logon_count = 4;   // at 204
constexpr std::size_t before_belongings = 16;  // at 232, four words
}  // namespace unread

std::string device_serial() { return get_share_global_data()->get_client_serial(); }

// Reads up to the props and statuses, which follow as JSON.
struct_global_user_data read_user_record(packet_reader& reply, int& server_time) {
    struct_global_user_data user;
    user.face_sex = reply.u8();
    user.vipid = reply.u8();
    user.face_id = reply.u16();
    user.user_id = reply.i32();
    user.accounts = reply.text(field_size::account);
    user.password = reply.text(field_size::password);
    user.password_md5 = class_tools::md5(user.password);
    user.nickname = reply.text(field_size::nickname);
    user.session = reply.text(field_size::session);
    user.phone = reply.text(field_size::phone);
    reply.skip(unread::after_phone);
    user.exp = reply.i32();
    user.user_right = reply.u32();
    reply.skip(unread::after_rights);
    user.gold = user.body_gold = reply.i64();
    user.ingot = reply.u32();
    user.charm = reply.i32();
    user.praise = reply.i32();
    reply.skip(unread::after_praise);
    user.pay_count = reply.u16();
    server_time = reply.i32();
    user.logon_count = reply.i32();
    reply.skip(unread::after_logon_count);
    user.beans = reply.i32();
    user.red_packet = reply.i32();
    user.share_gold_count = reply.i32();
    user.share_beans_count = reply.i32();
    user.bank_gold = reply.i64();
    reply.skip(unread::before_belongings);
    return user;
}

void store_belongings(const json_value& belongings) {
    auto* store = get_share_global_data();
    store->prop_counts.clear();
    store->status_times.clear();
    for (const auto& prop : belongings["prop"].first(player_data::most_funds, "道具")) {
        store->prop_counts[prop["id"].u32()] = prop["cnt"].count();
    }
    for (const auto& status : belongings["status"].first(player_data::most_funds, "状态")) {
        store->set_status_time_by_id(status["id"].u32(), status["time"].count());
    }
}

// A refusal must never pass for one of the successes, whatever number the server gave it.
int as_refusal(int code) {
    constexpr int unnumbered = -1;
    const bool taken = code == logon_result::accepted || code == logon_result::ready || code == logon_result::finished;
    return taken ? unnumbered : code;
}

// What answers each request. The player waits on all of them, and a server that keeps the heartbeat but never answers
// must not keep the player waiting for ever.
reply_wait answered_by(std::initializer_list<int> subs) {
    std::vector<int> answers(subs);
    answers.push_back(answer::refused);
    return {.main = main_login, .subs = std::move(answers)};
}

reply_wait answer_to(int request) {
    switch (request) {
        case ask::archives: return answered_by({answer::archive_begins, answer::archives_done});
        case ask::version: return answered_by({answer::versions});
        case ask::logon_mask: return answered_by({answer::logon_mask});
        case ask::module_mask: return answered_by({answer::module_mask});
        case ask::pay_mask: return answered_by({answer::pay_mask});
        default: return answered_by({answer::accepted});
    }
}

void on_game_groups(packet_reader reply) {
    const auto groups = json_value::parse(reply.rest_text().substr(0, game_groups_size));
    if (!groups.has("game")) return;
    read_game_items(groups["game"]);
    read_gamelist_json_data();
}

}  // namespace

class_game_lobby* get_share_game_lobby() { return &shared<class_game_lobby>(); }

void class_game_lobby::init_game_lobby(const std::string& addresses, int port,
                                       listener<class_logon_callback> callback) {
    m_server = {addresses, port};
    m_callback = std::move(callback);
}

bool class_game_lobby::send_lobby_by_files() { return connect_for({logon_kind::files}); }

bool class_game_lobby::enter_lobby_by_logon(const std::string& account, const std::string& password) {
    return connect_for({logon_kind::account, account, password});
}

bool class_game_lobby::enter_lobby_by_register() {
    std::string account, password;
    class_tools::get_persistence_account(account, password);
    // A password that is lost, or that the key store cannot open, would be refused at every tap. The device's guest
    // is asked for instead, which the server gives back while it has no password of its own.
    if (password.empty()) return connect_for({logon_kind::guest});
    return enter_lobby_by_logon(account, password);
}

bool class_game_lobby::enter_lobby_by_phone(const std::string& phone, const std::string& code) {
    return connect_for({.kind = logon_kind::phone, .phone = phone, .phone_code = code});
}

bool class_game_lobby::enter_lobby_by_wechat() { return connect_for({logon_kind::wechat}); }

bool class_game_lobby::enter_lobby_by_channel(const std::string& token, const std::string& account,
                                              const std::string& password) {
    return connect_for({logon_kind::channel, account, password, token});
}

bool class_game_lobby::enter_lobby_by_local(const std::string& account, const std::string& password) {
    m_request = {logon_kind::account, account, password};
    return send_lobby_by_account();
}

void class_game_lobby::close_socket() {
    m_socket.socket_close();
    m_archives.abandon();
}

bool class_game_lobby::connect_for(logon_request request) {
    m_request = std::move(request);
    close_socket();
    return m_socket.socket_connect(m_server.addresses, m_server.port);
}

void class_game_lobby::on_socket_connect(int code) {
    log_connect_code(code);
    if (code != connect_code::connected) return report(logon_result::connection_failed, std::to_string(code));
    switch (m_request.kind) {
        case logon_kind::guest: send_guest_logon(); break;
        case logon_kind::account: send_lobby_by_account(); break;
        case logon_kind::phone: send_phone_logon(); break;
        case logon_kind::wechat: send_wechat_logon(); break;
        case logon_kind::files: send_archive_digests(); break;
        case logon_kind::channel: send_channel_logon(); break;
    }
}

void class_game_lobby::on_socket_close(int code) {
    log_close_code(code);
    m_archives.abandon();
    report(logon_result::connection_failed, std::to_string(code));
}

bool class_game_lobby::send(int sub, std::string_view request) {
    return m_socket.send_data(main_login, sub, request, answer_to(sub));
}

void class_game_lobby::send_archive_digests() {
    auto request = base_request();
    for (std::uint32_t id = 0; id < archive_receiver::archive_count; ++id) {
        request.text(class_tools::file_md5(archive_receiver::path_of(id)), digest_size);
    }
    log_info("发送文件清单请求协议(%s)...", sent_text(send(ask::archives, request)));
}

void class_game_lobby::send_lobby_by_version() {
    log_info("发送版本号请求协议(%s)...", sent_text(send(ask::version, base_request())));
}

void class_game_lobby::send_lobby_by_logon_mask() {
    log_info("发送登录方式请求协议(%s)...",
             sent_text(send(ask::logon_mask, base_request().u32(client_flags() & client_flag::plugin))));
}

void class_game_lobby::send_lobby_by_module_mask() {
    log_info("发送模版方式请求协议(%s)...", sent_text(send(ask::module_mask, base_request().u32(client_flags()))));
}

void class_game_lobby::send_lobby_by_pay_mask() {
    log_info("发送支付方式请求协议(%s)...", sent_text(send(ask::pay_mask, base_request().u32(client_flags()))));
}

void class_game_lobby::send_guest_logon() {
    const bool sent = send(ask::guest, base_request().text(device_serial(), field_size::serial));
    log_info("发送游客登录协议(%s)...", sent_text(sent));
}

bool class_game_lobby::send_lobby_by_account() {
    auto request = base_request();
    request.text(m_request.account, field_size::account).text(m_request.password, field_size::password);
    const bool sent = send(ask::account, request.text(device_serial(), field_size::serial));
    log_info("发送用户登陆协议(%s)(%s)...", m_request.account.c_str(), sent_text(sent));
    return sent;
}

void class_game_lobby::send_phone_logon() {
    auto request = base_request();
    request.text(m_request.phone, field_size::phone).text(m_request.phone_code, phone_code_size);
    const bool sent = send(ask::phone, request.text(device_serial(), field_size::serial));
    log_info("发送手机登陆协议(%s)(%s)...", m_request.phone.c_str(), sent_text(sent));
}

void class_game_lobby::send_wechat_logon() {
    auto* store = get_share_global_data();
    log_info("发送微信登陆协议(%d)(%d)...", store->get_area_id(), store->get_channel_id());
    const bool long_code = store->get_area_id() == long_code_area && store->get_channel_id() == long_code_channel;
    auto request = base_request();
    request.text(store->get_wechat_appid(), app_id_size);
    if (long_code) {
        request.text(device_serial(), field_size::serial).last_text(store->get_wechat_code(), token_size);
    } else {
        request.text(store->get_wechat_code(), wechat_code_size).text(device_serial(), field_size::serial);
    }
    const int sub = long_code ? ask::wechat_long_code : ask::wechat;
    log_info("发送微信登陆协议(%d)(%d)(%s)...", main_login, sub, sent_text(send(sub, request)));
}

void class_game_lobby::send_channel_logon() {
    auto request = base_request();
    request.text(get_share_global_data()->get_channel_appid(), app_id_size);
    request.text(m_request.account, field_size::account).text(m_request.password, field_size::password);
    request.text(device_serial(), field_size::serial).last_text(m_request.channel_token, token_size);
    log_info("发送渠道登陆协议(%s)(%s)...", m_request.account.c_str(), sent_text(send(ask::channel, request)));
}

// A reply that is too short is dropped whole: half a record must never reach the store.
void class_game_lobby::on_socket_receive(int main, int sub, packet_reader reply) {
    if (main != main_login) return;
    switch (sub) {
        case answer::archive_begins: return check_archive(m_archives.begin(reply), false);
        case answer::archive_data: return check_archive(m_archives.append(reply), false);
        case answer::archive_ends: return check_archive(m_archives.end(reply), true);
        case answer::archives_done: return on_archives_done();
        case answer::versions: return on_versions(reply);
        case answer::logon_mask: return on_logon_mask(reply);
        case answer::accepted: return on_accepted(reply);
        case answer::refused: return on_refused(reply);
        case answer::module_mask: return on_module_mask(reply);
        case answer::pay_mask: return on_pay_mask(reply);
        case answer::game_groups: return on_game_groups(reply);
    }
}

// An archive comes in many packets, and the server must go on with it.
void class_game_lobby::check_archive(bool written, bool ended) {
    if (written) {
        return m_socket.await_reply(ended ? answered_by({answer::archive_begins, answer::archives_done})
                                          : answered_by({answer::archive_data, answer::archive_ends}));
    }
    close_socket();
    report(logon_result::archive_failed);
}

void class_game_lobby::on_archives_done() {
    log_info("文件清单获取成功,开始请求版本号");
    get_share_global_data()->games.clear();
    get_share_global_data()->rooms.clear();
    // All three are read, whatever the first ones give. One past its bounds fails as an archive that cannot be written.
    bool within = read_common_json_data();
    within = read_game_json_data() && within;
    within = read_gamelist_json_data() && within;
    if (!within) return check_archive(false, true);
    send_lobby_by_version();
}

void class_game_lobby::on_versions(packet_reader reply) {
    const auto minimum = reply.i32(), newest = reply.i32(), checking = reply.i32();
    if (!reply.ok()) return;
    auto* store = get_share_global_data();
    store->min_version = minimum;
    store->newest_version = newest;
    store->checking_version = checking;
    if (minimum <= store->get_version()) return send_lobby_by_logon_mask();
    close_socket();
    report(logon_result::version_too_old);
}

void class_game_lobby::on_logon_mask(packet_reader reply) {
    const auto mask = reply.u32();
    if (!reply.ok()) return;
    get_share_global_data()->login_type_mask = mask;
    report(logon_result::ready);
}

void class_game_lobby::on_accepted(packet_reader reply) {
    int server_time = 0;
    const auto user = read_user_record(reply, server_time);
    if (!reply.ok()) return;
    log_info("用户登陆成功(%d)...", 0);

    auto* store = get_share_global_data();
    store->set_auth_kind(m_request.kind == logon_kind::channel  ? auth_kind::channel
                         : m_request.kind == logon_kind::wechat ? auth_kind::wechat
                                                                : auth_kind::other);
    store->user_data = user;
    store->logon_server_time = server_time;
    store->logon_local_time = epoch_seconds();
    store_belongings(json_value::parse(reply.rest_text()));
    class_tools::set_persistence_account(user.accounts, user.password);
    report(logon_result::accepted);
    send_lobby_by_module_mask();
}

void class_game_lobby::on_refused(packet_reader reply) {
    const auto code = reply.i32();
    const auto message = reply.rest_text();
    if (!reply.ok()) return;
    close_socket();
    if (!m_callback) return;
    log_info("用户登陆失败(%d)...", code);
    log_refusal_message(class_tools::gbk2utf(message));
    report(as_refusal(code), message);
}

void class_game_lobby::on_module_mask(packet_reader reply) {
    const auto mask = reply.u32();
    if (!reply.ok()) return;
    get_share_global_data()->module_mask = mask;
    send_lobby_by_pay_mask();
}

void class_game_lobby::on_pay_mask(packet_reader reply) {
    const auto mask = reply.u32();
    if (!reply.ok()) return;
    get_share_global_data()->pay_mask = mask;
    close_socket();
    get_share_game_push()->start_with_user_rights();
    get_share_global_data()->set_last_game(0, 0);
    report(logon_result::finished);
}

void class_game_lobby::report(int code, const std::string& text) {
    m_callback.call(&class_logon_callback::on_logon_result, code, text);
}

}  // namespace hall
