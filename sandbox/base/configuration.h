// What the operator tells the clients: versions, masks, and the content of the three configuration archives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/store/masks.h"
#include "sandbox/base/json.h"

namespace sandbox {

namespace logon_bit = hall::logon_bit;
namespace module_bit = hall::module_bit;
namespace pay_bit = hall::pay_bit;

// How the room server runs its tables.
struct TableSettings {
    bool bots = true;
    int bot_milliseconds = 900;  // that a bot takes to sit down, get ready or decide
    int turn_seconds = 20;       // after which a player stands
    int guess_win_percent = 50;  // of the card guess after a hand
    std::vector<int> top_cards;  // each hand's deck starts with these; see Hand for their numbers and the deal
};

struct Configuration {
    // Reads the files of `folder`, in which "$WEB" stands for `web_url`. Each room gets one of `room_ports`.
    static Configuration load(const std::string& folder, const std::string& web_url,
                              const std::vector<int>& room_ports);

    int minimum_version = 1;
    int newest_version = 100;
    int checking_version = 9999;  // a client above it counts as under review

    // With a channel's logon on offer the client hides the password change and the guest upgrade.
    std::uint32_t logon_mask = logon_bit::all & ~logon_bit::channel;
    // Everything, but only one popup that opens by itself each day.
    std::uint32_t module_mask = ~module_bit::daily_activity & 0x7fffffff;
    std::uint32_t pay_mask = pay_bit::alipay | pay_bit::wechat | pay_bit::manual;

    TableSettings tables;

    std::vector<std::string> entry_statements;  // the SQL that the entry service sends

    // The documents of archives 0, 1 and 2, in UTF-8. `section` is the part of archive 1 that is filed under the
    // client's keyword and area.
    Json::Value common, hall, section, game_list;

    // Each gives the null value when there is none.
    const Json::Value& room(int game_id, int room_id) const;
    const Json::Value& package(int id) const { return find_in(common["game_version"], "id", id); }

    // Adds the package to "game_version" if need be.
    void set_package_version(int id, int version);
    // Lists a game of its own package, as its "sandbox.json" describes it, with a group, a version and one room on the
    // first of `room_ports` that no room has taken. Throws when the description lacks its id or name, or when no port
    // is left.
    void add_game(const Json::Value& description, const std::vector<int>& room_ports);

    // The bytes of an archive, for a client with this game id, keyword and area.
    std::string archive(int id, int kind_id, const std::string& keyword, int area_id) const;
};

}  // namespace sandbox
