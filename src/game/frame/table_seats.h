// The game frame's own copies of the users at the player's table, by chair.
#pragma once

#include <array>
#include <optional>

#include "game/room/user_data.h"

namespace hall {

class table_seats {
public:
    static constexpr int most_chairs = 8;

    void set_chair_count(int count) { m_chair_count = count; }
    // Null for a chair that the table does not have.
    tagUserData* put(const tagUserData& user);
    void remove(int chair) { m_chairs[chair].reset(); }
    void clear() { m_chairs = {}; }

    // Null when there is none.
    tagUserData* at(int chair);
    tagUserData* find(int user_id);

    // Views count round the table so that the own chair is the one at the bottom of the screen. -1 without chairs.
    int view_of(int chair, int own_chair) const { return wrap(std::int64_t{chair} - own_chair + own_view()); }
    int chair_of(int view, int own_chair) const { return wrap(std::int64_t{view} + own_chair - own_view()); }

private:
    bool has_chair(int chair) const { return chair >= 0 && chair < m_chair_count && chair < most_chairs; }
    int own_view() const { return m_chair_count <= most_chairs ? m_chair_count / 2 : 0; }
    int wrap(std::int64_t place) const;

    std::array<std::optional<tagUserData>, most_chairs> m_chairs;
    int m_chair_count = 0;
};

}  // namespace hall
