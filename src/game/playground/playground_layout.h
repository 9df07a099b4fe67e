// How a game's playground package wants its tables to look: playground/table.json, and the pictures beside it.
#pragma once

#include <string>
#include <vector>

#include "core/hall.h"
#include "engine/base/geometry.h"

namespace hall {

// The chair counts from the table's centre, everything else from the chair.
struct struct_chair_info {
    Point position, sit, status, name, name_anchor, star, vip;
    int head_height = 0, zorder = 0;
};

struct playground_layout {
    std::string folder;
    int line_count = 1;  // tables in a row; at least 1
    Size table_size;
    Point lock, label;  // from the table's centre
    std::vector<struct_chair_info> chairs;

    std::string picture(const std::string& name) const { return folder + name + ".png"; }
};

// A missing or broken file gives tables without size or chairs, one in a row.
playground_layout read_playground(int game_id);

}  // namespace hall
