/*
 * Decides which login server to use, builds the record that opens requests to it, and words the
 * log lines that its clients share.
 */
#include "core/protocol/login_server.h"

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "engine/base/log.h"

namespace hall {

// The entry server's statements can store any number, and the auxiliary server's port is counted from this one.
login_server get_login_server() {
    constexpr int largest_port = 65535;
    login_server stored;
    get_share_global_data()->get_lobby_address(stored.addresses, stored.port);
    // Address and port are replaced together: a stored port of 0 or 70000 also discards the stored
    // address, so a default port is never paired with a stored host.
    if (stored.addresses.empty() || stored.port <= 0 || stored.port > largest_port) {
        return {get_operator_settings().login_hosts, default_login_port};
    }
    return stored;
}

packet_writer base_request() {
    const auto& base = get_share_global_data()->lobby_base_info;
    packet_writer request;
    // The order is the layout: six 32-bit numbers, then the keyword from byte 24.
    request.i32(base.client_type).i32(base.area_id).i32(base.channel_id).i32(base.game_id).i32(base.version);
    return request.i32(base.package_id).text(base.keyword, base.keyword_field_size);
}

void log_connect_code(int code) { log_info("网络连接状态：%d", code); }
void log_close_code(int code) { log_info("网络关闭状态：%d", code); }
void log_refusal_message(const std::string& utf8_message) { log_info("失败信息(%s)", utf8_message.c_str()); }

}  // namespace hall
