// The numbers of the auxiliary server's protocol, that of the private rooms.
#pragma once

namespace hall::auxi_command {

inline constexpr int main = 10000;

namespace ask {
inline constexpr int create = 10001, dismiss = 10002, enter = 10003, query = 10004;
}

namespace answer {
inline constexpr int created = 10011, create_refused = 10012, dismissed = 10013, dismiss_refused = 10014;
inline constexpr int found = 10015, enter_refused = 10016, listed = 10017, query_refused = 10018;
}  // namespace answer

}  // namespace hall::auxi_command
