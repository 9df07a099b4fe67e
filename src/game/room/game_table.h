// One table of a room: its state, and who sits where.
#pragma once

#include <map>

namespace hall {

class class_game_table {
public:
    void set_lock(bool lock) { m_lock = lock; }
    bool is_lock() const { return m_lock; }
    void set_status(int status) { m_status = status; }
    int get_status() const { return m_status; }

    void sit_down(int chair, int user_id) { m_chairs[chair] = user_id; }
    // False when the chair is not that user's.
    bool stand_up(int chair, int user_id) {
        const auto seat = m_chairs.find(chair);
        if (seat == m_chairs.end() || seat->second != user_id) return false;
        m_chairs.erase(seat);
        return true;
    }

private:
    bool m_lock = false;
    int m_status = -1;
    std::map<int, int> m_chairs;  // ids rather than records, which can go at any time
};

}  // namespace hall
