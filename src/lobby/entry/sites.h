// Sites, and who may enter them. A site is the rooms of one game whose ids have the same hundreds.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"

namespace hall {

inline constexpr int ordinary_room_mode = 1;

// The bits of a room's limit_mask.
namespace limit_bit {
inline constexpr int min_gold = 0x4, max_gold = 0x8;
}

// A site has the values of one of its rooms.
struct struct_site_data {
    int site_id = 0;
    std::string site_name;
    int online_count = 0, game_id = 0, limit_mask = 0;
    int min_score = 0, max_score = 0, min_gold = 0, max_gold = 0, min_charm = 0, max_charm = 0;
    std::string rule;
    int game_version = 0, room_mode = 0, room_kind = 0;
};

enum class site_limit { no_gold = 1, too_little, bank_can_cover, too_much, may_enter };

constexpr int site_of(int room_id) { return room_id / 100 * 100; }
struct_site_data change_room_2_site_data(const struct_room_data& room);

// The player's gold against the site's limits.
site_limit enter_site_test(const struct_site_data& site);
bool has_too_much_gold(const struct_site_data& site);
// The price of the product that is offered to a player who is short of gold for the room.
int top_up_price(const struct_room_data& room);

// The game's rooms in list order, without the testers' unless the player is one.
std::vector<struct_room_data> open_rooms(int game_id);

// Null when there is none.
const struct_game_item* find_group(int group_id);
bool lists_game(const struct_game_item& group, int game_id);
// The group has one game, and that has one site: there is nothing to choose from.
bool check_just_have_one_room(int group_id);

}  // namespace hall
