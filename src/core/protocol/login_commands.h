// The numbers of the login server's protocol.
#pragma once

namespace hall::login_command {

inline constexpr int main = 9000;

namespace ask {
inline constexpr int archives = 9001, version = 9002, logon_mask = 9003, module_mask = 9004, pay_mask = 9005;
inline constexpr int guest = 9010, account = 9011, phone = 9012, wechat = 9013, channel = 9014, wechat_long_code = 9016;
}  // namespace ask

namespace answer {
// Questions start at 9001 and answers at 9101, so a number shows its direction. The names do not:
// logon_mask is 9003 when asked and 9202 when answered, and needs its namespace.
inline constexpr int archive_data = 9101, archive_begins = 9102, archive_ends = 9103, archives_done = 9104;
inline constexpr int versions = 9201, logon_mask = 9202, module_mask = 9203, pay_mask = 9204, game_groups = 9205;
inline constexpr int accepted = 9301, refused = 9302;
}  // namespace answer

}  // namespace hall::login_command
