/*
 * Joins the three private-room pages under tabs and opens them for one game. The popup opens only
 * if the store has a template with the game's id, which the create page receives first. The list
 * of own rooms is requested on each switch to its tab.
 */
#include "lobby/private_room/ui_private_room.h"

#include "core/store/global_data.h"
#include "lobby/private_room/ui_create_private.h"
#include "lobby/private_room/ui_enter_private.h"
#include "lobby/private_room/ui_my_private_room.h"
#include "ui/panel.h"

namespace hall {

void UIPrivateRoom::ShowPrivateRoom(bool show, int game_id) {
    auto* popup = ui::instance<UIPrivateRoom>();
    if (!popup) return;
    if (!show) {
        popup->closePopups(false);
    } else if (popup->check_have_game_private_config(game_id)) {
        popup->openPopups(false);
    } else {
        UIHinting::ShowHinting("对应游戏私房配置不存在！");
    }
}

bool UIPrivateRoom::init() {
    if (!UIControl::init()) return false;
    SetPopupGui(private_picture("enter_bg"));
    SetSizeP({770, 464});
    m_create_footer = ui::add_image(GetPopupGui(), private_picture("enter_bg2"), {0, -174});

    // These two are kept in members because they are called later. They and the footer are set
    // before the first tab is chosen, since on_btn_touch_index uses them.
    m_create_page = make<UICreatePrivate>();
    m_my_rooms_page = make<UIMyPrivateRoom>();
    InsertItem(create_tab, "btn_create_room", m_create_page, {});
    InsertItem(enter_tab, "btn_enter_room", make<UIEnterPrivate>(), {});
    InsertItem(my_rooms_tab, "btn_my_room", m_my_rooms_page, {});
    SwitchItem(create_tab);
    return true;
}

// More than a check: on success the create page has already been filled with the template. On
// failure it keeps what it had.
bool UIPrivateRoom::check_have_game_private_config(int game_id) {
    const auto& templates = get_share_global_data()->private_rooms;
    const auto found = std::ranges::find(templates, game_id, &struct_private_room::id);
    if (found == templates.end()) return false;
    m_create_page->set_create_data(*found);
    return true;
}

void UIPrivateRoom::on_btn_touch_index(int tab) {
    m_create_footer->setVisible(tab == create_tab);
    if (tab == my_rooms_tab) m_my_rooms_page->on_select_room();
}

}  // namespace hall
