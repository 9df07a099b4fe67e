// The player's own record with the rights, money, props and timed statuses. A part of class_global_data.
#pragma once

#include "core/hall.h"
#include "core/store/masks.h"
#include "core/store/records.h"

namespace hall {

struct player_data {
    // Of the props and statuses that a reply lists, each may become an item of the prop bag.
    static constexpr std::size_t most_funds = 1000;

    struct_global_user_data user_data;
    std::map<std::uint32_t, std::uint32_t> prop_counts;
    std::map<std::uint32_t, std::uint32_t> status_times;  // expiry, in seconds since 1970

    std::uint32_t get_user_right() const { return user_data.user_right; }
    void add_user_right(std::uint32_t bits) { user_data.user_right |= bits; }
    bool have_right(std::uint32_t bits) const { return (user_data.user_right & bits) == bits; }
    bool is_user_beta() const { return have_right(right_bit::tester); }
    bool is_certification() const { return have_right(right_bit::certified); }
    bool is_adult() const { return have_right(right_bit::adult); }
    bool is_introduce() const { return have_right(right_bit::introduced); }
    bool is_bind_phone() const { return have_right(right_bit::phone_bound); }
    bool is_bind_wechat() const { return have_right(right_bit::wechat_bound); }
    bool is_change_name() const { return have_right(right_bit::name_changed); }
    bool is_visitor_account() const { return !have_right(right_bit::registered); }

    // Tells every view of the player's money to redraw. The three setters end with it.
    void update_user_data() const;
    std::int64_t get_self_gold() const { return user_data.gold; }
    std::int64_t get_self_ingot() const { return user_data.ingot; }
    std::int64_t get_self_charm() const { return user_data.charm; }
    void set_self_gold(std::int64_t gold);
    void set_self_ingot(std::int64_t ingot);
    void set_self_charm(std::int64_t charm);

    // Gold and ingots answer their low 32 bits. In the setters id 0 clears all, and value 0 removes the entry.
    std::uint32_t get_prop_count_by_id(std::uint32_t id) const;
    void set_prop_count_by_id(std::uint32_t id, std::uint32_t count);
    std::uint32_t get_status_time_by_id(std::uint32_t id) const;
    void set_status_time_by_id(std::uint32_t id, std::uint32_t time);
    // The status has not expired.
    bool get_prop_status(std::uint32_t id) const;
    // 0 to 4.
    int get_self_vip() const;
    // Some VIP level's daily award waits to be taken.
    bool get_vip_status(std::uint32_t unused = 0) const;

    static struct_level_data get_level_data(std::int64_t gold);
    struct_level_data get_self_level_data() const { return get_level_data(user_data.gold); }
};

}  // namespace hall
