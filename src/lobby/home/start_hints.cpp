#include "lobby/home/start_hints.h"

#include "account/events/ui_activity.h"
#include "account/events/ui_luck_wheel.h"
#include "account/forms/ui_change_password.h"
#include "account/tasks/task_data.h"
#include "account/update/ui_update_hint.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/kit/pages.h"
#include "ui/panel.h"

namespace hall::start_hints {

namespace {

// The tasks of hall 115 are filed under game 132.
int own_task_kind() {
    const int kind = get_share_global_data()->lobby_base_info.game_id;
    return kind == 115 ? 132 : kind;
}

// True once a day; `key` names the setting that keeps the day.
bool is_first_time_today(const char* key) {
    auto* store = get_share_global_data();
    int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
    class_tools::get_current_time(year, month, day, weekday, hour, minute, second);
    const auto today = format("%dM%dD", month, day);
    const auto setting = class_tools::string_replace_key_with_integer(key, "{USERID}", store->user_data.user_id);
    if (store->get_config_value(setting, "0") == today) return false;
    store->set_config_value(setting, today);
    return true;
}

void on_modify_password() { UIChangePassword::ShowChangePassword(); }

}  // namespace

void mark_waiting_task(Widget* red_dot) {
    if (class_tools::to_int(get_share_global_data()->get_config_value("reqtask", "0")) != 1) return;
    const auto on_http_task_data = [red_dot](const WebReply& reply) {
        for (const auto& entry : reply.data) {
            const auto task = struct_task_data::read(entry);
            const bool waits = task.status == task_status::reward_waiting;
            if (waits && task.can_be_done_here(own_task_kind())) return red_dot->setVisible(true);
        }
    };
    daily_task_list().on_finish([] { UILoading::ShowLoading(false); }).send(red_dot, on_http_task_data);
}

void warn_of_weak_password() {
    std::string account, password;
    class_tools::get_persistence_account(account, password);
    if (account.empty() || account != password) return;
    UIMessageBoxEx::ShowMessageBox({.text = "系统检测到您的账号和密码相同，建议修改密码以保障账号安全。",
                                    .ok_text = "立即修改",
                                    .cancel_text = "稍后再说",
                                    .on_ok = &on_modify_password});
}

void mark_new_activity(Widget* red_dot) {
    auto* store = get_share_global_data();
    struct_version_data newest;
    if (!store->get_newest_game_version(store->activity_game, newest)) return;
    if (!store->have_module(module_bit::activity)) return;
    red_dot->setVisible(store->get_local_game_version(store->activity_game) < newest.version);
}

void offer_hall_update() {
    const auto* store = get_share_global_data();
    if (store->is_newest_version() || !store->have_module_update()) return;
    const int countdown = class_tools::get_wifi_status() ? 3 : 0;
    UIUpdateHint::ShowUpdateHint({store->get_update_hint(), countdown, &open_update_page});
}

void open_daily_popup() {
    const auto* store = get_share_global_data();
    if (store->have_module(module_bit::activity | module_bit::daily_activity) &&
        is_first_time_today("last_activity_time_{USERID}")) {
        UIActivity::ShowActivity(true, "");
    } else if (store->have_module_auto_luck() && store->have_module_sign() &&
               is_first_time_today("last_luck_wheel_time_{USERID}")) {
        UILuckWheel::ShowUILuckWheel(true);
    }
}

}  // namespace hall::start_hints
