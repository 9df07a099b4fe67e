// The red-packet hall: a page over the lobby with a card for each of a game's two kinds of red-packet room.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"
#include "engine/widgets/bitmap_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"

namespace hall {

class UILabelEx;

class redpacket_item : public Button {
public:
    bool init() override;
    void clear_item();
    void set_item_info(const struct_packet_item& item);

private:
    void on_btn_redpacket();

    struct_packet_item m_item;
    bool m_open = false;  // the room list has a room of this kind
    BitmapLabel* m_name = nullptr;
    Label *m_desc = nullptr, *m_base = nullptr, *m_tax = nullptr;
    Widget* m_closed_hint = nullptr;
};

class layer_redpacket : public Layout {
public:
    static void ShowRedPacket(int game_id);
    bool init() override;

private:
    void add_rule(Node* page);
    void add_beans(Node* page);
    void show_redacket(int game_id);
    void on_update_user_data();
    void on_btn_rule();
    void on_btn_return();
    std::array<Widget*, 5> moving_parts() const;

    redpacket_item *m_left = nullptr, *m_right = nullptr;
    Widget *m_rule_button = nullptr, *m_rule_bubble = nullptr, *m_return_button = nullptr, *m_beans_button = nullptr;
    UILabelEx* m_rule = nullptr;
    BitmapLabel* m_beans = nullptr;
};

}  // namespace hall
