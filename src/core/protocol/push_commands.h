// The numbers of the push server's protocol.
#pragma once

namespace hall::push_command {

inline constexpr int main = 8000;

namespace ask {
inline constexpr int registration = 1, room = 3, action_back = 4, behavior = 5;
inline constexpr int apply = 201, chat = 211, agree = 222, online = 231, delete_friend = 234;
}  // namespace ask

namespace heard {
inline constexpr int notice = 102, bugle = 104, action = 105;
inline constexpr int applied = 202, chatted = 212, friend_update = 221, agreed = 223;
inline constexpr int online_begins = 232, online_friend = 233, online_ends = 234, friend_deleted = 235;
}  // namespace heard

}  // namespace hall::push_command
