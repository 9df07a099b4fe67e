// The numbers by which the client and the operator's servers name things.
#pragma once

namespace hall {

namespace scene_id {
inline constexpr int logon = 1, lobby = 2, game = 3, playground = 4;
}

// Money, props and timed statuses share one range of ids.
namespace fund_id {
inline constexpr int gold = 1, ingot = 2;
inline constexpr int award_ticket = 1002, small_bugle = 1004, big_bugle = 1005, charm_reset = 1019, score_reset = 1020;
inline constexpr int vip_silver = 1007, vip_gold = 1008, vip_platinum = 1009, vip_diamond = 1010;
inline constexpr int small_bugle_right = 1011, big_bugle_right = 1012;

inline constexpr int vip_level_count = 4;
// The status of VIP level 1 to 4, and the one that marks its daily award as taken.
constexpr int vip(int level) { return vip_silver + level - 1; }
constexpr int vip_award_taken(int level) { return vip(level) + 10000; }
}  // namespace fund_id

// struct_product_data::kind.
namespace product_kind {
inline constexpr int gold = 1, ingot = 2, first_recharge = 4, beans = 5;
}

// struct_room_data::room_mode, tested by equality.
namespace room_modes {
inline constexpr int private_room = 4, red_packet = 8;
}

// The bits of struct_room_data::room_kind.
namespace room_bit {
inline constexpr int testers_only = 0x40, playground = 0x200, red_packet_first = 0x400, red_packet_second = 0x800;
}

// Script and resource packages that are not games.
namespace package {
inline constexpr int notice = 4000, hall_resources = 5000, luck_wheel = 5100;
}

// struct_share_wechat::id.
namespace share_id {
inline constexpr int friend_invite = 1, timeline = 2, beans_relief = 3, gold_relief = 4;
}

// How the player last logged on: class_global_data::get_auth_kind.
namespace auth_kind {
inline constexpr int other = 0, channel = 1, wechat = 2;
}

// The chat partner that stands for the operator.
inline constexpr int system_user_id = 100001;

// The entries of the URL table.
namespace url_id {
inline constexpr int receipt_check = 1;
inline constexpr int notice_list = 4;
inline constexpr int head_confirm = 6;
inline constexpr int password_change = 8;
inline constexpr int receipt_check_order = 10;
inline constexpr int bank_ranking = 12;
inline constexpr int payment_order = 14;
inline constexpr int task_list = 20;
inline constexpr int task_award = 21;
inline constexpr int exchange_list = 24;
inline constexpr int exchange = 25;
inline constexpr int exchange_records = 26;
inline constexpr int signed_award = 27;
inline constexpr int prop_exchange_list = 28;
inline constexpr int user_data = 30;
inline constexpr int use_prop = 31;
inline constexpr int buy_vip = 32;
inline constexpr int password_reset = 35;
inline constexpr int vip_award = 36;
inline constexpr int real_name = 37;
inline constexpr int game_download = 38;
inline constexpr int voice_download = 39;
inline constexpr int upload = 40;
inline constexpr int prop_exchange = 46;
inline constexpr int bank_transfer = 47;
inline constexpr int phone_code = 52;
inline constexpr int account_change = 53;
inline constexpr int head_download = 54;
inline constexpr int bind_phone = 55;
inline constexpr int bind_wechat = 56;
inline constexpr int nickname_change = 57;
inline constexpr int red_packet_exchange_list = 58;
inline constexpr int red_packet_exchange = 59;
inline constexpr int share_award = 60;
inline constexpr int friend_messages = 64;
inline constexpr int friend_applications = 65;
inline constexpr int friend_list = 66;
inline constexpr int friend_recommendations = 67;
}  // namespace url_id

}  // namespace hall
