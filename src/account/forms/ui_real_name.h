// The popup that sends a legal name and an identity-card number to the operator's real-name check.
#pragma once

#include "ui/popups/logon_form.h"

namespace hall {

struct WebReply;

class UIRealName : public logon_form {
public:
    static void ShowRealName(bool show);
    bool init() override;

private:
    UIEditBox* add_row(const std::string& icon, const std::string& placeholder, const std::string& note, float y);
    void on_btn_ok();
    void on_certified(const WebReply& reply);

    UIEditBox *m_name = nullptr, *m_number = nullptr;
};

}  // namespace hall
