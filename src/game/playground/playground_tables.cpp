#include "game/playground/playground_tables.h"

#include "core/tools/tools.h"

namespace hall {

void playground_tables::reset(int count) {
    m_tables.assign(std::max(0, count), {});
    m_rules.clear();
    m_seated.clear();
    m_seats.clear();
}

void playground_tables::set_lock(int table, bool lock) {
    if (contains(table)) m_tables[table].lock = lock;
}

void playground_tables::set_status(int table, int status) {
    if (contains(table)) m_tables[table].status = status;
}

void playground_tables::set_rule(std::string script) {
    m_rule = std::move(script);
    m_rules.clear();
}

const table_rule& playground_tables::rule(int table) {
    static const table_rule none;
    if (!contains(table)) return none;
    auto [found, added] = m_rules.try_emplace(table);
    if (added)
        class_tools::GetRuleInfo(m_rule, table, found->second.max_gold, found->second.min_gold, found->second.label);
    return found->second;
}

int playground_tables::sit_down(const tagUserData& user) {
    if (!contains(user.table_id) || user.chair_id == no_seat) return -1;
    int left = -1;
    if (const auto old = m_seats.find(user.user_id); old != m_seats.end()) {
        left = old->second.table;
        auto& chairs = m_seated[left];
        chairs.erase(old->second.chair);
        if (chairs.empty()) m_seated.erase(left);
    }
    auto& chairs = m_seated[user.table_id];
    // Whoever the chair had is gone from it.
    if (const auto taken = chairs.find(user.chair_id); taken != chairs.end()) m_seats.erase(taken->second.user_id);
    chairs[user.chair_id] = user;
    m_seats[user.user_id] = {user.table_id, user.chair_id};
    return left;
}

void playground_tables::stand_up(const tagUserData& user) {
    const auto found = m_seats.find(user.user_id);
    if (found == m_seats.end() || found->second.table != user.table_id || found->second.chair != user.chair_id) return;
    auto& chairs = m_seated[user.table_id];
    chairs.erase(user.chair_id);
    if (chairs.empty()) m_seated.erase(user.table_id);
    m_seats.erase(found);
}

void playground_tables::update(const tagUserData& user) {
    auto* seated = find_seated(user.user_id);
    if (!seated) return;
    const int table = seated->table_id, chair = seated->chair_id;
    *seated = user;
    seated->table_id = table;
    seated->chair_id = chair;
}

const std::map<int, tagUserData>& playground_tables::seated(int table) const {
    static const std::map<int, tagUserData> nobody;
    const auto found = m_seated.find(table);
    return found == m_seated.end() ? nobody : found->second;
}

tagUserData* playground_tables::find_seated(int user_id) {
    const auto found = m_seats.find(user_id);
    return found == m_seats.end() ? nullptr : &m_seated[found->second.table][found->second.chair];
}

}  // namespace hall
