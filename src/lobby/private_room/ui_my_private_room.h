// The page that lists the player's own private rooms, to enter or dismiss them, and its row.
#pragma once

#include "engine/widgets/image_view.h"
#include "engine/widgets/label.h"
#include "lobby/private_room/private_page.h"
#include "ui/kit/rows.h"

namespace hall {

class UILabelEx;

class UIMyRoomItem : public ImageView {
public:
    bool init() override;
    void setPriRoomData(const struct_select_private_data& room);

    // Each is given the room's code.
    Callback<const std::string&> on_enter, on_dismiss;

private:
    UILabelEx* add_box(const char* caption, int x);
    void on_btn_dissolve();

    UILabelEx *m_code = nullptr, *m_game = nullptr, *m_text = nullptr;
    struct_select_private_data m_room;
};

class UIMyPrivateRoom : public UIPrivatePage {
public:
    bool init() override;
    // Reloads the list.
    void on_select_room();

private:
    void on_show_my_private_room();
    UIMyRoomItem* add_row();
    void enter_room(const std::string& code);
    void dismiss_room(const std::string& code);
    void on_btn_touch2create();
    void on_enter_auxi_result(int type, const std::string& text) override;

    Widget *m_create_button = nullptr, *m_loading = nullptr;
    ScrollView* m_list = nullptr;
    ui::RowPool<UIMyRoomItem> m_rows;
};

}  // namespace hall
