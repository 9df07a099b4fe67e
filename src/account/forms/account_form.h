// What the popups that change the account's credentials are made of.
#pragma once

#include "ui/popups/logon_form.h"

namespace hall {

class account_form : public logon_form {
protected:
    // A centred field with an icon and a single-line edit box.
    UIEditBox* add_row(const std::string& icon, const std::string& placeholder, Size size, float y);
    UIEditBox* add_password_row(const std::string& placeholder, Size size, float y);
};

}  // namespace hall
