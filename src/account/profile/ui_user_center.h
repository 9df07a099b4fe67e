// The tabbed popup of the player's own account: the profile, the rights and the prop bag.
#pragma once

#include "ui/popups/ui_control.h"

namespace hall {

class UIUserInfo;

namespace user_tab {
inline constexpr int profile = 0, rights = 1, props = 2;
}

class UIUserCenter : public UIControl {
public:
    // Made hidden at first use. Null without a main layer.
    static UIUserCenter* Instance();
    // True opens it on the tab that was chosen last; false only makes it.
    static void ShowUserCenter(bool show);
    // Opens it on a user_tab.
    static void ShowTab(int tab);

    bool init() override;

private:
    UIUserInfo* m_profile = nullptr;
};

}  // namespace hall
