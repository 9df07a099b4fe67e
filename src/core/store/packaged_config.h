// The values of config.xml: what tells one build of the client from another. A part of class_global_data.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"

namespace hall {

struct packaged_config {
    int version = 0, game_id = 0, area_id = 1, channel_id = 0, package_id = 0;
    std::string keyword, package_name, channel_app_id;
    std::string lobby_address;  // when not empty, it and the port override the database's
    int lobby_port = 0;
    bool can_pay = true;
    std::string address_config, address_port;
    struct_umeng_data umeng_data;
    struct_wechat_data wechat_data;
    std::map<std::string, std::string> config_extras;

    // A missing or malformed file changes nothing.
    void read_packaged_config();

    int get_kind_id() const { return game_id; }
    int get_game_id() const { return game_id; }
    int get_area_id() const { return area_id; }
    int get_channel_id() const { return channel_id; }
    int get_package_id() const { return package_id; }
    int get_version() const { return version; }
    bool is_pay_version() const { return can_pay; }
    const std::string& get_keyword() const { return keyword; }
    const std::string& get_package_name() const { return package_name; }
    const std::string& get_channel_appid() const { return channel_app_id; }
    const std::string& get_wechat_appid() const { return wechat_data.appid; }
    struct_wechat_data get_wechat_data() const { return wechat_data; }
    struct_umeng_data get_umeng_data() const { return umeng_data; }
};

}  // namespace hall
