// What the player card and the report popup share: they exist only in the game scene.
#pragma once

#include "core/store/global_data.h"
#include "game/frame/game_frame.h"
#include "ui/kit/stage.h"

namespace hall {

// The game scene's T, made at first use. Null in any other scene.
template <class T>
T* game_panel(int z_order) {
    return get_share_global_data()->get_curr_scene() == scene_id::game ? ui::instance<T>(z_order) : nullptr;
}

// Null without a game, or when there is no such user at the table.
inline const tagUserData* table_user(int user_id) {
    auto* frame = get_share_global_data()->get_game_frame();
    return frame ? frame->get_user_data_by_user_id(user_id) : nullptr;
}

inline const tagUserData* own_table_user() {
    auto* frame = get_share_global_data()->get_game_frame();
    return frame ? frame->get_self_user_data() : nullptr;
}

}  // namespace hall
