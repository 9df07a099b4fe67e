// What the clients of the login server and of the auxiliary server beside it have in common.
#pragma once

#include <string>

#include "core/net/packet_writer.h"

namespace hall {

struct login_server {
    std::string addresses;  // separated by "|"
    int port = 0;
};

inline constexpr int default_login_port = 9002;

// The stored login server, or else the operator's default hosts and that port.
login_server get_login_server();

// The sizes of the fixed text fields, each with its NUL.
namespace field_size {
inline constexpr std::size_t account = 32, nickname = 32, password = 33, session = 33, serial = 33, phone = 16;
}

// The record that opens every request.
packet_writer base_request();

// How the log words the outcome of a send.
inline const char* sent_text(bool sent) { return sent ? "成功" : "失败"; }
void log_connect_code(int code);
void log_close_code(int code);
void log_refusal_message(const std::string& utf8_message);

}  // namespace hall
