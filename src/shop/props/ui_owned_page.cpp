/*
 * Lays out the frame, list and buy button of a page of owned things, and has the derived page fill
 * them now and after each change of the player's data.
 */
#include "shop/props/ui_owned_page.h"

#include "ui/panel.h"

namespace hall {

bool UIOwnedPage::init_page(const std::string& buy_picture) {
    if (!Layout::init()) return false;
    setSize({730, 400});
    ui::add_nine_slice(this, "common_new/usercenter/prop_gui_back.png", getSize(), {}, anchor::bottom_left);
    m_list = ui::add_scroll_view(this, {710, 380}, {5, 8});
    m_buy =
        ui::add_plain_button(this, buy_picture, getSize().centre(), this, &UIOwnedPage::on_btn_buy, ui::Sound::none);

    ui::observe(this, notification::update_self_data, &UIOwnedPage::on_update_user_data);
    // The first fill. It runs the derived class's override, so the list and button must exist by
    // now.
    on_update_user_data();
    return true;
}

ui::Grid UIOwnedPage::grid_of(Size cell) const {
    constexpr int columns = 4;
    // With cells 176 wide in the 710 list the gap is (710 - 704) / 3 = 2, so columns start at 2,
    // 180, 358 and 536.
    const float gap = (m_list->getSize().width - columns * cell.width) / (columns - 1);
    return {.columns = columns, .cell = {cell.width + gap, cell.height}, .first = {gap, cell.height - 13}};
}

}  // namespace hall
