/*
 * Builds the rows of a credentials popup and ties the click sound to an accepted close.
 */
#include "ui/popups/logon_form.h"

#include "ui/kit/layout.h"

namespace hall {

void logon_form::on_btn_close() {
    if (closePopups(false)) ui::play_click();
}

UIEditBox* logon_form::add_field(const field& look) {
    // Places count from the frame's centre, so the size must be set before fields are added.
    auto* label = ui::add_image(GetPopupGui(), look.label, {40 - GetSizeP().width / 2, look.y}, anchor::left);
    auto* back = ui::add_nine_slice(label, "scene_logon/edit_back.png", {look.width, 60}, {110, 0}, anchor::left);
    ui::add_image(back, look.icon, {look.icon_x, 0}, anchor::left);
    return ui::add_edit_box(back, look.placeholder, 28, {185, 143, 89}, {look.box_width, 50}, {50, -26});
}

}  // namespace hall
