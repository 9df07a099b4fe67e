/*
 * Builds the shared frame with empty fields, which show_player then fills from an application
 * record, so init has to come first.
 */
#include "social/friends/application_popup.h"

#include "social/friends/friend_kit.h"

namespace hall {

bool ApplicationPopup::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui(friend_kit::picture("apply_bg.png"));
    SetSizeP({500, 340});

    auto* frame = GetPopupGui();
    m_head = friend_kit::add_head(frame, {-162, 95}, "hand_2.png");
    m_sex = ui::add_image(frame, "", {-93, 128});
    m_name = ui::add_label(frame, "", 26, friend_kit::name_color, {-78, 128}, anchor::left);
    m_id = ui::add_label(frame, "", 26, friend_kit::name_color, {-105, 96}, anchor::left);
    ui::add_image(frame, friend_kit::picture("apply_text.png"), {0, -20});
    return true;
}

void ApplicationPopup::show_player(const struct_friend_apply& player) {
    m_head->set_head(96, 96, player.userid, player.faceid, player.sexid);
    m_sex->loadTexture(friend_kit::sex_picture(player.sexid));
    // The name starts at x -78 and may be 250 wide, so it ends by 172, inside the frame's right
    // edge at 250. Longer names are cut at the end.
    m_name->setTextEx(player.nickname, 250, text_fit::cut_end);
    m_id->setText(format("ID:%d", player.userid));
}

void ApplicationPopup::hint_not_sent() { UIHinting::ShowHinting("发送失败,请稍后再试"); }

}  // namespace hall
