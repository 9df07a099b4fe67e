#include "account/tasks/task_data.h"

#include <algorithm>

#include "core/store/global_data.h"
#include "ui/kit/web_call.h"

namespace hall {

namespace {

constexpr int daily_tasks = 2, shop_task_kind = 100;

}  // namespace

struct_task_data struct_task_data::read(const json_value& task) {
    return {.task_id = task["task_id"].i32(),
            .task_logo = task["task_logo"].i32(),
            .task_logo_url = task["task_logo_url"].str(),
            .status = task["status"].i32(),
            .task_name = task["task_name"].str(),
            .task_desc = task["task_desc"].str(),
            .curr_count = task["curr_count"].i32(),
            .complete_count = task["complete_count"].i32(),
            .reward_logo = task["reward_logo"].i32(),
            .reward_name = task["reward_name"].str(),
            .task_url = task["task_url"].str(),
            .complete_kindid = task["complete_kindid"].i32(),
            .units = task["units"].str()};
}

bool struct_task_data::can_be_done_here(int own_kind) const {
    const auto* store = get_share_global_data();
    if (complete_kindid == shop_task_kind) return store->have_module_shop();
    if (!store->have_module(module_bit::game_list)) return complete_kindid == own_kind;
    return std::ranges::any_of(
        store->game_items, [this](const auto& group) { return std::ranges::count(group.list, complete_kindid) > 0; });
}

WebCall daily_task_list() { return WebCall(url_id::task_list).with("{TASKTYPE}", daily_tasks); }

}  // namespace hall
