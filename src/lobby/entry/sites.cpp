#include "lobby/entry/sites.h"

#include <algorithm>
#include <set>

#include "core/store/global_data.h"
#include "core/tools/tools.h"

namespace hall {

struct_site_data change_room_2_site_data(const struct_room_data& room) {
    return {.site_id = site_of(room.room_id),
            .site_name = room.room_name,
            .online_count = room.online_count,
            .game_id = room.game_id,
            .limit_mask = room.limit_mask,
            .min_score = room.min_score,
            .max_score = room.max_score,
            .min_gold = room.min_gold,
            .max_gold = room.max_gold,
            .min_charm = room.min_charm,
            .max_charm = room.max_charm,
            .rule = room.rule,
            .game_version = room.game_version,
            .room_mode = room.room_mode,
            .room_kind = room.room_kind};
}

site_limit enter_site_test(const struct_site_data& site) {
    const auto& user = get_share_global_data()->user_data;
    const bool has_minimum = site.limit_mask & limit_bit::min_gold;
    const bool bank_can_cover = has_minimum && user.gold_with_bank() >= site.min_gold;
    if (user.gold == 0) return bank_can_cover ? site_limit::bank_can_cover : site_limit::no_gold;
    if (has_minimum && user.gold < site.min_gold) {
        return bank_can_cover ? site_limit::bank_can_cover : site_limit::too_little;
    }
    return has_too_much_gold(site) ? site_limit::too_much : site_limit::may_enter;
}

bool has_too_much_gold(const struct_site_data& site) {
    return (site.limit_mask & limit_bit::max_gold) && get_share_global_data()->get_self_gold() > site.max_gold;
}

int top_up_price(const struct_room_data& room) {
    const int wanted = class_tools::to_int(class_tools::get_rule_value(room.rule, "topup", "30"));
    struct_product_data product;
    get_share_global_data()->get_product_data_by_id(product, wanted);
    return product.price;
}

std::vector<struct_room_data> open_rooms(int game_id) {
    const auto* store = get_share_global_data();
    std::vector<struct_room_data> rooms;
    for (const auto& room : store->rooms) {
        const bool closed = (room.room_kind & room_bit::testers_only) && !store->is_user_beta();
        if (room.game_id == game_id && !closed) rooms.push_back(room);
    }
    return rooms;
}

const struct_game_item* find_group(int group_id) {
    const auto& groups = get_share_global_data()->game_items;
    const auto found = std::ranges::find(groups, group_id, &struct_game_item::id);
    return found == groups.end() ? nullptr : &*found;
}

bool lists_game(const struct_game_item& group, int game_id) { return std::ranges::count(group.list, game_id) > 0; }

bool check_just_have_one_room(int group_id) {
    const auto* group = find_group(group_id);
    if (!group || group->list.size() != 1) return false;
    std::set<int> sites;
    for (const auto& room : get_share_global_data()->rooms) {
        if (room.game_id == group->list.front()) sites.insert(site_of(room.room_id));
    }
    return sites.size() == 1;
}

}  // namespace hall
