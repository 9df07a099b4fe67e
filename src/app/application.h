// What the hall does when it goes to the background and comes back.
#pragma once

#include <cstdint>

#include "core/hall.h"
#include "engine/base/ref.h"

namespace hall {

class class_application : public Ref {
public:
    bool on_enter_background();
    // False when the player was away so long that they are asked to log on again.
    bool on_enter_foreground();
    // Leaves the servers and starts over.
    void return_to_logon();

private:
    void on_btn_ok();

    std::int32_t m_int_leave_time = 0;  // 0: none is remembered
    bool m_bool_music_playing = false;
};

}  // namespace hall
