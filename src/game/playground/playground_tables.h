// What the playground knows of every table of the room, whether or not the table is in view: a room may claim 65535,
// and only the few on screen have widgets.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/room/user_data.h"

namespace hall {

struct table_rule {
    int min_gold = 0;
    int max_gold = -1;  // negative: no upper bound
    std::string label;
};

class playground_tables {
public:
    // Every table free, unlocked and waiting.
    void reset(int count);
    int size() const { return static_cast<int>(m_tables.size()); }
    bool contains(int table) const { return table >= 0 && table < size(); }

    void set_lock(int table, bool lock);
    void set_status(int table, int status);
    bool is_locked(int table) const { return contains(table) && m_tables[table].lock; }
    int status(int table) const { return contains(table) ? m_tables[table].status : 0; }

    // Each table's limits come from the room's script when the table is first asked for, since running it for
    // every table of a large room at entry would stall the screen.
    void set_rule(std::string script);
    const table_rule& rule(int table);

    // A user is on one chair at most: sitting down elsewhere leaves the old one, whose table is answered (-1 for none).
    int sit_down(const tagUserData& user);
    void stand_up(const tagUserData& user);
    // The status and gold of a seated user.
    void update(const tagUserData& user);
    // By chair.
    const std::map<int, tagUserData>& seated(int table) const;

private:
    struct table_state {
        bool lock = false;
        int status = 0;
    };
    struct seat {
        int table = 0, chair = 0;
    };

    tagUserData* find_seated(int user_id);

    std::vector<table_state> m_tables;
    std::string m_rule;
    std::unordered_map<int, table_rule> m_rules;
    std::unordered_map<int, std::map<int, tagUserData>> m_seated;  // by table
    std::unordered_map<int, seat> m_seats;                         // by user
};

}  // namespace hall
