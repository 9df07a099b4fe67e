/*
 * Keeps the player's money, props and timed statuses, and works out the VIP level and the wealth
 * level from them. The money setters post a notification after the change, so that observers read
 * the new value; the setters of props and statuses post nothing.
 */
#include "core/store/player_data.h"

#include "core/store/ids.h"
#include "core/store/lookup.h"
#include "core/store/notifications.h"
#include "engine/base/clock.h"
#include "engine/base/notification_center.h"

namespace hall {

namespace {

struct level_row {
    std::int64_t least_gold;
    const char* name;
};

// Must stay in rising order of gold, since get_level_data stops at the first row that is out of
// reach.
constexpr level_row levels[] = {
    {0, "小小家丁"},         {5'000, "愣头护院"},      {10'000, "二逼镖师"},     {20'000, "潇洒镖头"},
    {40'000, "嚣张衙役"},    {60'000, "九品班头"},     {80'000, "八品县令"},     {100'000, "七品军门"},
    {200'000, "六品中军"},   {400'000, "五品守备"},    {800'000, "四品都司"},    {1'000'000, "三品参将"},
    {2'000'000, "二品将军"}, {4'000'000, "一品侍卫"},  {8'000'000, "皇帝"},      {10'000'000, "天兵"},
    {20'000'000, "天将"},    {40'000'000, "王母娘娘"}, {80'000'000, "玉皇大帝"},
};

// Id 0 is tested first, so it clears the map whatever the value is.
void set_entry(std::map<std::uint32_t, std::uint32_t>& entries, std::uint32_t id, std::uint32_t value) {
    if (id == 0) {
        entries.clear();
    } else if (value == 0) {
        entries.erase(id);
    } else {
        entries[id] = value;
    }
}

}  // namespace

void player_data::update_user_data() const { NotificationCenter::instance().post(notification::update_self_data); }

void player_data::set_self_gold(std::int64_t gold) {
    user_data.gold = gold;
    update_user_data();
}

void player_data::set_self_ingot(std::int64_t ingot) {
    user_data.ingot = ingot;
    update_user_data();
}

void player_data::set_self_charm(std::int64_t charm) {
    user_data.charm = charm;
    update_user_data();
}

// Gold and ingots come from user_data, not from prop_counts, so set_prop_count_by_id does not
// change what is answered for them. A balance of 5'000'000'000 is answered as 705'032'704.
std::uint32_t player_data::get_prop_count_by_id(std::uint32_t id) const {
    if (id == fund_id::gold) return static_cast<std::uint32_t>(user_data.gold);
    if (id == fund_id::ingot) return static_cast<std::uint32_t>(user_data.ingot);
    return value_at(prop_counts, id);
}

void player_data::set_prop_count_by_id(std::uint32_t id, std::uint32_t count) { set_entry(prop_counts, id, count); }

std::uint32_t player_data::get_status_time_by_id(std::uint32_t id) const { return value_at(status_times, id); }

void player_data::set_status_time_by_id(std::uint32_t id, std::uint32_t time) { set_entry(status_times, id, time); }

// The stored time is the first second at which the status no longer holds.
bool player_data::get_prop_status(std::uint32_t id) const { return get_status_time_by_id(id) > epoch_seconds(); }

int player_data::get_self_vip() const {
    // Several VIP levels may run at once; counting down from the top finds the highest, and 0 is
    // left when none runs.
    int level = fund_id::vip_level_count;
    while (level > 0 && !get_prop_status(fund_id::vip(level))) --level;
    return level;
}

// An award counts as taken while its own timed status runs, so it waits again once that expires,
// provided the VIP level still runs.
bool player_data::get_vip_status(std::uint32_t) const {
    for (int level = 1; level <= fund_id::vip_level_count; ++level) {
        if (get_prop_status(fund_id::vip(level)) && !get_prop_status(fund_id::vip_award_taken(level))) return true;
    }
    return false;
}

struct_level_data player_data::get_level_data(std::int64_t gold) {
    constexpr int top = std::size(levels);
    // Levels count from 1, so levels[level] is the row after the current one. With 25'000 gold the
    // loop passes 5'000, 10'000 and 20'000 and stops at 40'000: level 4, with 40'000 as the next
    // goal. Negative gold stays at level 1.
    int level = 1;
    while (level < top && gold >= levels[level].least_gold) ++level;
    return {level, levels[level - 1].name, level < top ? levels[level].least_gold : -1};
}

}  // namespace hall
