// The bits of the masks that the login server sends.
#pragma once

#include <cstdint>

namespace hall {

// class_global_data::module_mask: the features that are switched on.
namespace module_bit {
inline constexpr std::uint32_t phone = 1u << 0;
inline constexpr std::uint32_t bind_wechat = 1u << 1;
inline constexpr std::uint32_t share_wechat = 1u << 2;
inline constexpr std::uint32_t auction = 1u << 3;
inline constexpr std::uint32_t bugle = 1u << 4;
inline constexpr std::uint32_t game_list = 1u << 5;
inline constexpr std::uint32_t friend_system = 1u << 6;
inline constexpr std::uint32_t ranking = 1u << 7;
inline constexpr std::uint32_t exchange = 1u << 8;
inline constexpr std::uint32_t shop = 1u << 10;
inline constexpr std::uint32_t notice = 1u << 11;
inline constexpr std::uint32_t sign_in = 1u << 12;
inline constexpr std::uint32_t activity = 1u << 13;
inline constexpr std::uint32_t introduction = 1u << 14;
inline constexpr std::uint32_t customer = 1u << 15;
inline constexpr std::uint32_t task = 1u << 16;
inline constexpr std::uint32_t bank = 1u << 17;
inline constexpr std::uint32_t update = 1u << 18;
inline constexpr std::uint32_t comment = 1u << 19;
inline constexpr std::uint32_t real_name = 1u << 20;
inline constexpr std::uint32_t push_message = 1u << 21;
inline constexpr std::uint32_t vip = 1u << 22;
inline constexpr std::uint32_t first_shop = 1u << 23;
inline constexpr std::uint32_t beans_shop = 1u << 24;
inline constexpr std::uint32_t red_packet = 1u << 25;
inline constexpr std::uint32_t guide = 1u << 27;
inline constexpr std::uint32_t daily_activity = 1u << 28;
inline constexpr std::uint32_t daily_luck_wheel = 1u << 29;
inline constexpr std::uint32_t prop_shop = 1u << 30;
}  // namespace module_bit

// class_global_data::login_type_mask: the ways to log on.
namespace logon_bit {
inline constexpr std::uint32_t guest = 1u << 0;
inline constexpr std::uint32_t account = 1u << 1;
inline constexpr std::uint32_t phone = 1u << 2;
inline constexpr std::uint32_t wechat = 1u << 3;
inline constexpr std::uint32_t channel = 1u << 4;
inline constexpr std::uint32_t all = guest | account | phone | wechat | channel;
}  // namespace logon_bit

// class_global_data::pay_mask: the payment channels.
namespace pay_bit {
inline constexpr std::uint32_t alipay = 1u << 1;
inline constexpr std::uint32_t manual = 1u << 3;
inline constexpr std::uint32_t wechat = 1u << 9;
inline constexpr std::uint32_t heepay = 1u << 15;
inline constexpr std::uint32_t channel = 1u << 28;
}  // namespace pay_bit

// struct_global_user_data::user_right.
namespace right_bit {
inline constexpr std::uint32_t full_version = 1u << 17;
inline constexpr std::uint32_t tester = 1u << 18;
inline constexpr std::uint32_t certified = 1u << 19;
inline constexpr std::uint32_t adult = 1u << 20;
inline constexpr std::uint32_t introduced = 1u << 21;
inline constexpr std::uint32_t phone_bound = 1u << 22;
inline constexpr std::uint32_t wechat_bound = 1u << 23;
inline constexpr std::uint32_t name_changed = 1u << 24;
inline constexpr std::uint32_t registered = 1u << 28;
}  // namespace right_bit

}  // namespace hall
