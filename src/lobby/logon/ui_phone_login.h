// The popup that asks for a phone number and the code sent to it, to log on or to bind the phone to the account.
#pragma once

#include "ui/popups/logon_form.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace hall {

class UIPhoneLogin : public logon_form {
public:
    static constexpr int type_logon = 1, type_binding = 2;

    static UIPhoneLogin* Instance();
    static void ShowPhoneLogin(bool show, int type);
    bool init() override;

    // Any other type changes nothing.
    void setOpenType(int type);
    // Called with 0 after a successful binding.
    void set_bind_call_back(Callback<int> callback) { m_on_bound = std::move(callback); }

private:
    void offer_device_number();
    bool check_phone() const;
    void on_btn_get_phone_code();
    void on_http_phone_login_result();
    void on_btn_login_ok();
    void bind_phone(const std::string& phone, const std::string& code);
    void on_http_change_result(const std::string& phone, const std::string& message);
    void set_countdown(int seconds);
    void on_action_over();

    ImageView* m_title = nullptr;
    UIEditBox *m_phone = nullptr, *m_code = nullptr;
    Button *m_get_code = nullptr, *m_ok = nullptr;
    Label* m_countdown_label = nullptr;
    int m_countdown = 0;  // seconds until another code may be asked for
    int m_type = type_logon;
    Callback<int> m_on_bound;
};

}  // namespace hall
