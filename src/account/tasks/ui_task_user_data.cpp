#include "account/tasks/ui_task_user_data.h"

#include "account/profile/ui_user_center.h"
#include "ui/panel.h"

namespace hall {

bool UITaskUserData::init() {
    if (!UIExchangeData::init()) return false;
    ui::add_button(this, "common_new/taskday/pack.png", {390, 30}, [] { UIUserCenter::ShowTab(user_tab::props); });
    return true;
}

}  // namespace hall
