/*
 * Builds the account popup with its tabs and opens it through static calls on a single instance.
 * The profile page is kept in m_profile because each opening has to reset its nickname form.
 */
#include "account/profile/ui_user_center.h"

#include "account/profile/ui_user_info.h"
#include "core/store/global_data.h"
#include "shop/props/ui_user_prop.h"
#include "shop/props/ui_user_right.h"
#include "ui/kit/stage.h"

namespace hall {

UIUserCenter* UIUserCenter::Instance() { return ui::instance<UIUserCenter>(); }

void UIUserCenter::ShowUserCenter(bool show) {
    auto* centre = Instance();
    if (!centre || !show) return;
    centre->openPopups(false);
    // Closes a nickname form that was left open when the popup was last used.
    centre->m_profile->on_reset_change_user_name();
}

void UIUserCenter::ShowTab(int tab) {
    ShowUserCenter(true);
    // Asked again because ShowUserCenter() returns quietly when there is no instance.
    if (auto* centre = Instance()) centre->SwitchItem(tab);
}

bool UIUserCenter::init() {
    if (!UIControl::init()) return false;
    SetPopupGui("common_new/usercenter/gui.png");
    SetSizeP({770, 464});

    m_profile = UIUserInfo::create();
    InsertItem(user_tab::profile, "btn_my_info", m_profile, {-365, -180});
    // Without the VIP module the rights tab is not inserted at all.
    if (get_share_global_data()->have_module_vip()) {
        InsertItem(user_tab::rights, "btn_my_right", UIUserRight::create(), {-360, -200});
    }
    auto* bag = UIUserProp::create();
    InsertItem(user_tab::props, "btn_my_prop", bag, {-360, -200});
    bag->set_can_sale(false);
    SwitchItem(user_tab::profile);
    return true;
}

}  // namespace hall
