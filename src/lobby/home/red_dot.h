// The mark on a lobby button that has something new.
#pragma once

#include "ui/kit/layout.h"

namespace hall {

// It starts hidden.
inline Widget* add_red_dot(Node* button, Point corner) {
    auto* dot = ui::add_image(button, "scene_room_new/tips.png", corner, anchor::bottom_left);
    dot->setVisible(false);
    return dot;
}

}  // namespace hall
