/*
 * Lists the player's private rooms and passes the enter and dismiss taps of a row on to the
 * server. on_select_room empties the list and asks for it; that answer and those to the row
 * buttons all come to on_enter_auxi_result, which tells them apart by type. A row knows nothing of
 * the server: it reports an operation and a room code through on_operate, and the page does the
 * asking. A dismissal is followed by a fresh request instead of removing the row locally.
 */
#include "lobby/private_room/ui_my_private_room.h"

#include "core/store/global_data.h"
#include "lobby/private_room/ui_private_detail.h"
#include "lobby/private_room/ui_private_room.h"
#include "ui/panel.h"
#include "ui/widgets/ui_load_animation.h"

namespace hall {

bool UIMyRoomItem::init() {
    if (!ImageView::init()) return false;
    loadTexture(private_picture("my_item_bg"));
    setAnchorPoint(anchor::bottom_left);
    m_code = add_box("my_room_label", 78);
    m_game = add_box("my_game_label", 238);
    m_text = add_box("my_mask_label", 398);
    const float middle = getSize().height / 2;
    ui::add_button(this, private_picture("btn_enter"), {558, middle}, this, &UIMyRoomItem::on_btn_enter);
    ui::add_button(this, private_picture("btn_dismiss"), {648, middle}, this, &UIMyRoomItem::on_btn_dissolve);
    return true;
}

// Returns the empty label inside the box; the caption picture above it stays fixed.
UILabelEx* UIMyRoomItem::add_box(const char* caption, int x) {
    auto* box = ui::add_image(this, private_picture("show_label_bg"), {x, 35});
    ui::add_image(box, private_picture(caption), {0, 45});
    return ui::add_label(box, "", 24, private_text_color);
}

// Rows are reused, so each label is set anew here. The copy in m_room gives the buttons their code
// after the caller's data is gone.
void UIMyRoomItem::setPriRoomData(const struct_select_private_data& room) {
    constexpr int box_width = 150;
    m_room = room;
    m_code->setText(room.room_code);
    m_game->setTextEx(get_share_global_data()->get_game_name(room.kind_id), box_width, text_fit::cut_end);
    m_text->setTextEx(room.room_name, box_width, text_fit::cut_end);
}

void UIMyRoomItem::on_btn_enter() { on_operate(PrivateOperation::enter, m_room.room_code); }

// The row may show another room by the time of the answer.
void UIMyRoomItem::on_btn_dissolve() {
    const auto code = m_room.room_code;
    UIMessageBoxEx::ShowMessageBox({.text = "您确定要解散房间【" + code + "】吗？",
                                    .with_cancel = true,
                                    .on_ok = {this, [this, code] { on_btn_messagebox_true(code); }}});
}

void UIMyRoomItem::on_btn_messagebox_true(const std::string& code) { on_operate(PrivateOperation::dismiss, code); }

bool UIMyPrivateRoom::init() {
    if (!Layout::init()) return false;
    m_list = ui::add_scroll_view(this, {720, 400}, {-355, -200});
    m_create_button = ui::add_button(this, private_picture("btn_create_room"), {}, this,
                                     &UIMyPrivateRoom::on_btn_touch2create, ui::Sound::none);
    // Stays hidden until an answer has shown that there is nothing to list.
    m_create_button->setVisible(false);

    auto* loading = ui::add(this, UILoadAnimation::create());
    loading->setTextEx("数据载入中...");
    loading->setColorEx({171, 121, 94});
    m_loading = loading;
    return true;
}

void UIMyPrivateRoom::on_select_room() {
    // The old rows go before the request, so a room that may no longer exist cannot be tapped
    // while the answer is on its way.
    m_rows.release_all();
    m_loading->setVisible(true);
    m_create_button->setVisible(false);
    ask_server()->select_private_room();
}

void UIMyPrivateRoom::on_enter_auxi_result(int type, const std::string& text) {
    // Two indicators are cleared because the answer may belong to either: the animation on the
    // page goes with a list request, the overlay with entering or dismissing.
    m_loading->setVisible(false);
    UILoading::ShowLoading(false);
    switch (type) {
        case auxi_result::listed: return on_show_my_private_room();
        case auxi_result::dismissed:
            on_select_room();
            return get_share_global_data()->request_user_data();  // an unused room's fee comes back
        case auxi_result::found:
            return UIPrivateDetail::ShowPrivateDetail(true, get_share_game_auxi()->m_enter_private_data);
        default: return UIHinting::ShowHinting(text);
    }
}

void UIMyPrivateRoom::on_show_my_private_room() {
    // Emptied here as well, so that a second list answer replaces the rows instead of adding to
    // them.
    m_rows.release_all();
    for (const auto& room : get_share_game_auxi()->m_select_private_data) {
        // A room is listed while second_counter is below first_counter: with a first_counter of 8,
        // a second_counter of 7 still gets a row and 8 does not.
        if (room.second_counter < room.first_counter) m_rows.take([this] { return add_row(); })->setPriRoomData(room);
    }
    // Goes by the rows, not by the received data, so the button also appears when every room was
    // filtered out.
    m_create_button->setVisible(m_rows.empty());
    ui::place_in_grid(m_list, m_rows, {.cell = {715, 110}, .first = {0, 110}});
    m_list->jumpToTop();
}

UIMyRoomItem* UIMyPrivateRoom::add_row() {
    auto* row = ui::add(m_list, make<UIMyRoomItem>());
    // Bound once, when the row is made. The row passes its current code with each call, so the
    // binding still holds after reuse.
    row->on_operate = {this, &UIMyPrivateRoom::on_operate_private_room};
    return row;
}

void UIMyPrivateRoom::on_operate_private_room(PrivateOperation operation, const std::string& code) {
    // Stays up until on_enter_auxi_result takes it down.
    UILoading::ShowLoading(true);
    operation == PrivateOperation::enter ? ask_server()->enter_private_room(code)
                                         : ask_server()->dismiss_private_room(code);
}

void UIMyPrivateRoom::on_btn_touch2create() {
    // Looks for the popup without creating one, and does nothing if there is none.
    if (auto* popup = ui::find_instance<UIPrivateRoom>()) popup->SwitchItem(UIPrivateRoom::create_tab);
}

}  // namespace hall
