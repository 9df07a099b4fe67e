// The popup in which the player types an account and a password.
#pragma once

#include "ui/popups/logon_form.h"

namespace hall {

class UILogon : public logon_form {
public:
    static UILogon* Instance();
    static void ShowLogon(bool show);
    bool init() override;

    // Called when the player has confirmed and the popup has closed; it reads the two texts below.
    void set_callback(Callback<> callback) { m_on_logon = std::move(callback); }
    std::string get_account() const;
    std::string get_password() const;
    void set_account(const std::string& account);
    void set_password(const std::string& password);
    // Logs on with the texts as they stand, without the popup being open.
    void on_btn_logon();

private:
    void show_logon();
    void on_btn_login_ok();
    void on_login_back() { m_on_logon(); }

    Callback<> m_on_logon;
    UIEditBox *m_account = nullptr, *m_password = nullptr;
};

}  // namespace hall
