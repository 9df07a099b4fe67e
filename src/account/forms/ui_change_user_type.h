// The popup in which a guest chooses an account name and a password, and so becomes a registered player.
#pragma once

#include "account/forms/account_form.h"

namespace hall {

class UIChangeUserType : public account_form {
public:
    static void ShowChangeUserType(bool show);
    bool init() override;

private:
    void on_btn_change_ok();
    void on_registered(const std::string& account, const std::string& password, const std::string& message);

    UIEditBox *m_account = nullptr, *m_password = nullptr;
};

}  // namespace hall
