// What the lobby tells and offers once, just after it has appeared. Each step decides for itself whether it is due.
#pragma once

#include "core/hall.h"
#include "engine/widgets/widget.h"

namespace hall::start_hints {

void mark_waiting_task(Widget* red_dot);
void warn_of_weak_password();
void mark_new_activity(Widget* red_dot);
void offer_hall_update();
// The activities or else the luck wheel, each once a day for each player.
void open_daily_popup();

}  // namespace hall::start_hints
