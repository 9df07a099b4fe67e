/*
 * Keeps the users in a fixed array and turns chairs into views by modular arithmetic.
 */
#include "game/frame/table_seats.h"

namespace hall {

tagUserData* table_seats::put(const tagUserData& user) {
    return has_chair(user.chair_id) ? &m_chairs[user.chair_id].emplace(user) : nullptr;
}

tagUserData* table_seats::at(int chair) { return has_chair(chair) && m_chairs[chair] ? &*m_chairs[chair] : nullptr; }

tagUserData* table_seats::find(int user_id) {
    for (int chair = 0; chair < most_chairs; ++chair) {
        if (auto* user = at(chair); user && user->user_id == user_id) return user;
    }
    return nullptr;
}

// Works for negative places: with 4 chairs, -1 % 4 is -1, and adding 4 before the second remainder
// gives 3.
int table_seats::wrap(std::int64_t place) const {
    if (m_chair_count == 0) return -1;
    return static_cast<int>((place % m_chair_count + m_chair_count) % m_chair_count);
}

}  // namespace hall
