// The popup in which a new password is typed twice: to change one's own, or to reset one with a phone's code.
#pragma once

#include <optional>

#include "account/forms/account_form.h"

namespace hall {

struct WebReply;

class UIChangePassword : public account_form {
public:
    static void ShowChangePassword();
    static void ShowResetPassword(int user_id, const std::string& phone, const std::string& code);
    bool init() override;

private:
    struct Reset {
        int user_id = 0;
        std::string phone, code;
    };

    static void open(std::optional<Reset> reset);
    void on_btn_change_ok();
    void request_change(const std::string& password);
    void request_reset(const Reset& reset, const std::string& password);
    void on_password_changed(const WebReply& reply, const std::string& typed);

    UIEditBox *m_password = nullptr, *m_repeat = nullptr;
    std::optional<Reset> m_reset;  // empty while the player's own password is being changed
};

}  // namespace hall
