// The button that opens the friend panel. It can be dragged anywhere, and slips back to the left edge.
#pragma once

#include "core/hall.h"
#include "engine/widgets/button.h"

namespace hall {

class FriendBubble : public Button {
public:
    static FriendBubble* create(Callback<> on_tap) { return make<FriendBubble>(std::move(on_tap)); }
    using Button::init;
    bool init(Callback<> on_tap);

    // Signals unread lines, wholly on screen.
    void show_point(bool on);
    // Shows it faint and at the edge.
    void rest();

private:
    void on_btn_bubble(Widget*, TouchEvent event);
    void pick_up();
    void drop();
    void schedule_hide_system();
    void shrink_bubble();
    void set_strength(std::uint8_t opacity);

    Callback<> m_on_tap;
    Node *m_icon = nullptr, *m_animation = nullptr;
    Point m_drag_offset;
};

}  // namespace hall
