// The page that lists the player's own private rooms, to enter or dismiss them, and its row.
#pragma once

#include "engine/widgets/image_view.h"
#include "engine/widgets/label.h"
#include "lobby/private_room/private_page.h"
#include "ui/kit/rows.h"

namespace hall {

class UILabelEx;

enum class PrivateOperation { enter, dismiss };

class UIMyRoomItem : public ImageView {
public:
    bool init() override;
    void setPriRoomData(const struct_select_private_data& room);

    // Is given the room's code.
    Callback<PrivateOperation, const std::string&> on_operate;

private:
    UILabelEx* add_box(const char* caption, int x);
    void on_btn_enter();
    void on_btn_dissolve();
    void on_btn_messagebox_true(const std::string& code);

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
    void on_operate_private_room(PrivateOperation operation, const std::string& code);
    void on_btn_touch2create();
    void on_enter_auxi_result(int type, const std::string& text) override;

    Widget *m_create_button = nullptr, *m_loading = nullptr;
    ScrollView* m_list = nullptr;
    ui::RowPool<UIMyRoomItem> m_rows;
};

}  // namespace hall
