// The tables that the login server's configuration archives fill. A part of class_global_data.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"

namespace hall {

struct config_tables {
    // From the common archive.
    std::map<int, std::string> common_messages;
    std::map<int, int> message_golds;
    std::vector<int> pay_percent;
    std::map<int, struct_version_data> game_versions;
    int activity_game = 0, notice_game = 0, resource_version = 0;
    std::vector<struct_common_flag> common_flags;
    std::vector<struct_user_flag> game_flags;
    std::string manualpay_address, feedback_address, private_share_url, wechat_register_des;
    std::vector<struct_pushservices_data> push_services;
    std::vector<struct_prop_data> props;
    std::vector<struct_prop_product> prop_shop;
    std::vector<struct_http_address> url_table;
    std::vector<struct_status_data> statuses;
    std::vector<struct_vip_data> vip_levels;

    // From this hall's archive.
    std::string wechat_daily_title, wechat_beans_title, share_url;
    std::vector<std::string> wechat_daily_texts, wechat_beans_texts;
    std::vector<struct_game_item> game_items;
    std::vector<struct_share_wechat> share_wechats;
    int relief_gold = 0, relief_beans = 0;
    std::vector<int> relief_game;
    std::string update_address, update_address_v40, assess_address, share_address, webpay_address;
    std::string serverterms_address, update_hint;
    std::vector<struct_product_data> products;
    std::vector<struct_commend_data> commends;
    std::map<int, std::string> private_messages;

    // From the game list.
    std::vector<struct_game_data> games;
    std::vector<struct_room_data> rooms;
    std::vector<std::string> routes;
    std::vector<struct_private_room> private_rooms;
    std::vector<struct_red_packet> red_packets;

    // Each copies the first match and answers true, or leaves the record as it was.
    bool get_game_data(struct_game_data& record, int id) const;
    bool get_room_data(struct_room_data& record, int game_id, int room_id) const;
    bool get_prop_data_by_id(int id, struct_prop_data& record) const;
    bool get_status_data_by_id(int id, struct_status_data& record) const;
    bool get_vip_data_by_id(int id, struct_vip_data& record) const;
    bool get_http_address_by_id(int id, struct_http_address& record) const;
    bool get_newest_game_version(int id, struct_version_data& record) const;
    bool get_share_wechat_type_ver(int id, struct_share_wechat& record) const;
    bool get_commend_data(const std::string& keyword, struct_commend_data& record) const;
    bool get_product_data(struct_product_data& record) const;
    // The gold product of that price, or else the first product.
    bool get_product_data_by_id(struct_product_data& record, int price) const;
    bool get_product_beans_data(struct_product_data& record) const;
    bool get_product_ingot_data(struct_product_data& record) const;

    // Empty, or -1 for the gold, when there is none.
    std::string get_game_name(int id) const;
    std::string get_common_message_value(int id) const;
    std::string get_private_message_value(int id) const;
    int get_common_message_gold(int id) const;

    std::vector<int> get_pay_percent() const { return pay_percent; }
    int get_resource_version() const { return resource_version; }
    const std::string& get_wechat_register_extra_percent() const { return wechat_register_des; }
    const std::string& get_update_hint() const { return update_hint; }

    // Templates, their placeholders unfilled.
    std::string get_raw_url(int id) const;  // empty when the URL table has no such entry
    std::string get_game_download_url(int game_id) const;
    const std::string& get_update_address() const;
    const std::string& get_assess_address() const { return assess_address; }
    const std::string& get_share_address() const { return share_address; }
    const std::string& get_private_share_url() const { return private_share_url; }
    const std::string& get_webpay_address() const { return webpay_address; }
};

}  // namespace hall
