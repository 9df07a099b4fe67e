// The player's tasks.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr int in_progress = 1, reward_waiting = 2, shop_task_kind = 100;

WebReply list_tasks(const WebRequest& request) {
    Json::Value tasks(Json::arrayValue);
    tasks.append(object({{"task_id", 1},
                         {"task_name", "充值任意金额"},
                         {"status", request.user().pay_count > 0 ? reward_waiting : in_progress},
                         {"complete_kindid", shop_task_kind}}));
    return ok(tasks);
}

void install(Sandbox& sandbox) {
    sandbox.web().add_for_user(url_id::task_list, "/task/list?type={TASKTYPE}", list_tasks);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
