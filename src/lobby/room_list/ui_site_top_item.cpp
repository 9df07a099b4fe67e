#include "lobby/room_list/ui_site_top_item.h"

#include "core/store/global_data.h"
#include "ui/kit/layout.h"

namespace hall {

bool UISiteTopItem::init() {
    if (!Button::init()) return false;
    constexpr auto picture = "common/ui_roomlist_layer/room_list_btn1.png";
    loadTextures(picture, picture, "common/ui_roomlist_layer/room_list_btn2.png");
    setAnchorPoint(anchor::bottom_left);
    m_title = ui::add_bitmap_label(this, class_global_data::get_http_res_file("fjlb_wz_2.fnt"), "", {113, 33});
    m_selected_title = ui::add_bitmap_label(this, class_global_data::get_http_res_file("fjlb_wz_1.fnt"), "", {113, 33});
    setSiteGameId(0);
    return true;
}

void UISiteTopItem::setSiteGameId(int game_id) {
    m_site_game_id = game_id;
    setVisible(game_id != 0);
    if (struct_game_data game; get_share_global_data()->get_game_data(game, game_id)) {
        m_title->setText(game.desc);
        m_selected_title->setText(game.desc);
    }
    setCanTouch(true);
}

void UISiteTopItem::setCanTouch(bool touch) {
    m_title->setVisible(touch);
    m_selected_title->setVisible(!touch);
    setZOrder(touch ? 1 : 100);
    ui::set_enabled(this, touch);
}

}  // namespace hall
