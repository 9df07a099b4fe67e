/*
 * Fills a popup with the owner, game and base text of one room and leads from there into it.
 * ShowPrivateDetail is the way in and works on one shared instance. The enter button does not use
 * the room passed in for display: it calls enter_last_private_room, which reads the ids and the
 * code held by the auxiliary client.
 */
#include "lobby/private_room/ui_private_detail.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "lobby/private_room/private_page.h"
#include "ui/panel.h"

namespace hall {

void UIPrivateDetail::ShowPrivateDetail(bool show, const struct_enter_private_data& room) {
    auto* popup = ui::instance<UIPrivateDetail>();
    if (!popup) return;
    popup->show_private_detail(show, room);
    ui::raise_to_top(popup);
}

bool UIPrivateDetail::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({560, 350});
    ui::add_title(GetPopupGui(), "common_new/title/title_enter_room.png");
    m_owner = add_line("room_master", 100);
    m_game = add_line("room_game", 40);
    m_base = add_line("room_base", -20);
    ui::add_button(GetPopupGui(), "common_new/btn/btn_quick_enter.png", {0, -120}, this,
                   [] { enter_last_private_room(); });
    return true;
}

UILabelEx* UIPrivateDetail::add_line(const std::string& caption, int y) {
    auto* line = ui::add_image(GetPopupGui(), private_picture("ui_private_detail/" + caption), {-200, y}, anchor::left);
    ui::add_image(line, private_picture("ui_private_detail/room_line"), {200, -18});
    return ui::add_label(line, "", 24, {169, 109, 15}, {120, 0}, anchor::left);
}

void UIPrivateDetail::show_private_detail(bool show, const struct_enter_private_data& room) {
    // When hiding, the room is not read and the labels keep their texts.
    if (!show) {
        closePopups(false);
        return;
    }
    openPopups(false);
    // The owner's name comes in GBK and is converted for the label; the other two texts are set as
    // they are.
    m_owner->setText(class_tools::gbk2utf(room.owner_name));
    m_game->setText(get_share_global_data()->get_game_name(room.kind_id));
    m_base->setText(room.base_text);
}

}  // namespace hall
