// One daily task, as the task service reports it.
#pragma once

#include <string>

#include "core/hall.h"

namespace hall {

class json_value;
class WebCall;

namespace task_status {
inline constexpr int in_progress = 1, reward_waiting = 2, done = 4;
}

struct struct_task_data {
    static struct_task_data read(const json_value& task);

    // `own_kind` is the one game of a hall without a game list.
    bool can_be_done_here(int own_kind) const;

    int task_id = 0, task_logo = 0;
    std::string task_logo_url;  // in the package of the hall's resources
    int status = 0;
    std::string task_name, task_desc;
    int curr_count = 0, complete_count = 0, reward_logo = 0;
    std::string reward_name;  // a backslash and an "n" break the line
    std::string task_url;     // a command for the lobby
    int complete_kindid = 0;
    std::string units;
};

// The request for the list, still to be sent.
WebCall daily_task_list();

}  // namespace hall
