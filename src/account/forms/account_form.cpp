/*
 * Builds the input rows of the credential popups; a password row is an ordinary one with another
 * icon and masked input.
 */
#include "account/forms/account_form.h"

#include "ui/kit/layout.h"

namespace hall {

UIEditBox* account_form::add_row(const std::string& icon, const std::string& placeholder, Size size, float y) {
    // A row 440 wide starts at x -220, which centres it. Its box begins 50 in, past the icon, and
    // is 380 wide, leaving 10 at the right.
    auto* back =
        ui::add_nine_slice(GetPopupGui(), "scene_logon/edit_back.png", size, {-size.width / 2, y}, anchor::left);
    ui::add_image(back, icon, {11, 0}, anchor::left);
    auto* box = ui::add_edit_box(back, placeholder, 28, {185, 143, 89}, {size.width - 60, 50}, {50, -26});
    box->setInputMode(InputMode::single_line);
    return box;
}

UIEditBox* account_form::add_password_row(const std::string& placeholder, Size size, float y) {
    auto* box = add_row("scene_logon/pwd_mask.png", placeholder, size, y);
    box->setInputFlag(InputFlag::password);
    return box;
}

}  // namespace hall
