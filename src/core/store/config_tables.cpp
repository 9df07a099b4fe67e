#include "core/store/config_tables.h"

#include "core/store/ids.h"
#include "core/store/lookup.h"

namespace hall {

bool config_tables::get_game_data(struct_game_data& record, int id) const {
    return copy_first(games, &struct_game_data::id, id, record);
}

bool config_tables::get_room_data(struct_room_data& record, int game_id, int room_id) const {
    const auto ids = [](const struct_room_data& room) { return std::pair(room.game_id, room.room_id); };
    return copy_first(rooms, ids, std::pair(game_id, room_id), record);
}

bool config_tables::get_prop_data_by_id(int id, struct_prop_data& record) const {
    return copy_first(props, &struct_prop_data::id, id, record);
}

bool config_tables::get_status_data_by_id(int id, struct_status_data& record) const {
    return copy_first(statuses, &struct_status_data::id, id, record);
}

bool config_tables::get_vip_data_by_id(int id, struct_vip_data& record) const {
    return copy_first(vip_levels, &struct_vip_data::id, id, record);
}

bool config_tables::get_http_address_by_id(int id, struct_http_address& record) const {
    return copy_first(url_table, &struct_http_address::id, id, record);
}

bool config_tables::get_newest_game_version(int id, struct_version_data& record) const {
    record = value_at(game_versions, id, record);
    return game_versions.contains(id);
}

bool config_tables::get_share_wechat_type_ver(int id, struct_share_wechat& record) const {
    return copy_first(share_wechats, &struct_share_wechat::id, id, record);
}

bool config_tables::get_commend_data(const std::string& keyword, struct_commend_data& record) const {
    return copy_first(commends, &struct_commend_data::keyword, keyword, record);
}

bool config_tables::get_product_data(struct_product_data& record) const {
    if (!products.empty()) record = products.front();
    return !products.empty();
}

bool config_tables::get_product_data_by_id(struct_product_data& record, int price) const {
    const auto kind_and_price = [](const struct_product_data& product) {
        return std::pair(product.kind, product.price);
    };
    return copy_first(products, kind_and_price, std::pair(product_kind::gold, price), record) ||
           get_product_data(record);
}

bool config_tables::get_product_beans_data(struct_product_data& record) const {
    return copy_first(products, &struct_product_data::kind, product_kind::beans, record);
}

bool config_tables::get_product_ingot_data(struct_product_data& record) const {
    return copy_first(products, &struct_product_data::kind, product_kind::ingot, record);
}

std::string config_tables::get_game_name(int id) const { return value_at(game_versions, id).name; }

std::string config_tables::get_common_message_value(int id) const { return value_at(common_messages, id); }

std::string config_tables::get_private_message_value(int id) const { return value_at(private_messages, id); }

int config_tables::get_common_message_gold(int id) const { return value_at(message_golds, id, -1); }

std::string config_tables::get_raw_url(int id) const {
    struct_http_address entry;
    get_http_address_by_id(id, entry);
    return entry.address;
}

std::string config_tables::get_game_download_url(int game_id) const {
    return get_raw_url(url_id::game_download) + "/games/" + std::to_string(game_id) + "/";
}

const std::string& config_tables::get_update_address() const {
    return update_address_v40.empty() ? update_address : update_address_v40;
}

}  // namespace hall
