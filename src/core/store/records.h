// The plain records that the store keeps. Texts are UTF-8 unless they say otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hall {

struct struct_global_user_data {
    int user_id = 0;
    std::string accounts, nickname;  // GBK, as received
    std::string password, password_md5;
    std::uint32_t user_right = 0;
    std::int64_t gold = 0;
    std::int64_t body_gold = 0;  // the gold as last told by a server; set_self_gold leaves it
    std::int64_t ingot = 0, charm = 0;
    int vipid = 0, logon_count = 0, pay_count = 0, exp = 0, face_id = 0, face_sex = 0;
    std::string phone;
    int praise = 0;
    std::string session;
    int beans = 0;
    int red_packet = 0;  // in fen
    int share_gold_count = 0, share_beans_count = 0;
    std::int64_t bank_gold = 0;

    // In hand and in the bank; balances too large to add, which only a faulty server sends, stop at the limit.
    std::int64_t gold_with_bank() const { return saturated_sum(gold, bank_gold); }
    // A reward on top of what a server last told, which stops at the limit in the same way.
    void add_gold(std::int64_t amount) {
        gold = saturated_sum(gold, amount);
        body_gold = saturated_sum(body_gold, amount);
    }

    static std::int64_t saturated_sum(std::int64_t gold, std::int64_t more) {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(gold, more, &sum)) return sum;
        return more > 0 ? INT64_MAX : INT64_MIN;
    }
};

// Opens every request to the login and auxiliary servers.
struct struct_lobby_base_info {
    static constexpr std::size_t keyword_field_size = 32;

    int client_type = 0, area_id = 0, channel_id = 0, game_id = 0, version = 0, package_id = 0;
    std::string keyword;
};

struct struct_game_data {
    int id = 0;
    std::string name, desc;
};

// A group of the game panel.
struct struct_game_item {
    int id = 0;
    std::vector<int> list;
};

struct struct_room_data {
    int id = 0, room_id = 0;
    std::string room_name;
    int online_count = 0;
    std::string address;
    int port = 0, game_id = 0, room_mode = 0, room_kind = 0, limit_mask = 0;
    int min_score = 0, max_score = 0, min_gold = 0, max_gold = 0, min_charm = 0, max_charm = 0;
    std::string rule;  // a script
    int game_genre = 0, table_count = 0, chair_count = 0, game_version = 0;
};

struct struct_prop_data {
    int id = 0, type = 0;
    std::string name, desc;
    bool sale = true, use = true;
};

struct struct_status_data {
    int id = 0;
    std::string name, desc;
    bool show = true;
};

struct struct_vip_data {
    int id = 0;
    std::string name;
    int gold = 0, award = 0;
    bool sign = false, head = false;
    int day = 0, price = 0;
    std::vector<std::pair<int, int>> prop;  // id and count
};

// An item of the prop shop.
struct struct_prop_product {
    int id = 0;
    std::string fund_desc, prop_name;
    int logo = 0, price = 0, prop_count = 0;
    std::string fund_name;
    int pay_type = 0;
};

struct struct_product_data {
    std::string id, name, desc;
    int kind = 0, beans = 0, price = 0, gold = 0, ingot = 0, icon = 0, type = 0;
    std::map<std::uint32_t, std::uint32_t> discount;  // extra percent by pay type
};

struct struct_http_address {
    int id = -1;
    std::string name, address;
};

struct struct_version_data {
    int id = 0, version = 0;
    std::string desc;
    bool script = false;
    std::string name;
};

// A recommended app.
struct struct_commend_data {
    std::string keyword, logo, title, description, executionurl, downloadurl;
};

struct struct_pushservices_data {
    std::string address;
    int port = 0;
};

struct struct_share_wechat {
    int id = 0, type = 0, version = 0;
};

struct struct_user_flag {
    int mask = 0;
    std::string flag1, flag2, flag3, flag4;
};

struct struct_common_flag {
    int mask = 0;
    std::string flag1;
};

// An option of a private room, a group of options, and a game's template.
struct struct_private_items {
    int id = 0, kind = 0, prop = 0;
    std::string desc;
    int count = 0, kindcount = 0;
};

struct struct_private_main_items {
    int kind = 0;
    std::string name, desc;
    std::vector<struct_private_items> items;
};

struct struct_private_room {
    int id = 0, expire = 0;
    std::string name;
    std::vector<struct_private_main_items> items;
};

// An entry of the red-packet hall, and a game's template.
struct struct_packet_item {
    int id = 0, kind = 0, limit = 0, base = 0, tax = 0, count = 0;
    std::array<int, 5> red{};
    std::string name, desc, base_desc, tax_desc;
};

struct struct_red_packet {
    int id = 0, expire = 0;
    std::string name;
    std::vector<struct_packet_item> items;
};

struct struct_umeng_data {
    std::string appkey, channel, message_secret;
};

struct struct_wechat_data {
    std::string appid, mchid, appkey;
};

struct struct_level_data {
    int level = -1;
    std::string level_name;
    std::int64_t next_level_gold = 0;  // -1 at the top level
};

struct struct_friend_data {
    int userid = 0, faceid = 0, sexid = 0, intimacy = 0;
    std::string nickname;  // stored URL-encoded, and decoded when read
    int online = 0;
};

struct struct_friend_chat {
    static constexpr int from_self = 0, from_partner = 1, from_system = 2;

    int userid = 0, issend = from_self;
    std::string chat;
    int chatid = 0;
    std::string title, task;
    int deadline = 0;
};

struct struct_friend_dialogue {
    int userid = 0;
    int read = 0;  // 1 while there are unread lines
    int chatid = 0, deadline = 0;
};

struct struct_friend_apply {
    int userid = 0, faceid = 0, sexid = 0;
    std::string nickname, comment;
    std::string tag1, tag2;  // not stored
};

}  // namespace hall
