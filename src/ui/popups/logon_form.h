// What the popups that ask for credentials are made of: those of the logon, and those that change the account.
#pragma once

#include "ui/popups/ui_popups.h"

namespace hall {

class UIEditBox;

class logon_form : public UIPopups {
public:
    // Clicks only when the frame accepts the close.
    void on_btn_close() override;

protected:
    struct field {
        const char *label, *icon, *placeholder;
        float y, icon_x;
        float width = 400, box_width = 340;
    };

    // A label, and beside it an edit box with an icon. The box's parent is the field's back.
    UIEditBox* add_field(const field& look);
};

}  // namespace hall
