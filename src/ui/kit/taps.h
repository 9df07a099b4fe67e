// What a widget does when it is tapped, and the sounds that go with it.
#pragma once

#include "core/hall.h"
#include "engine/widgets/widget.h"

namespace hall::ui {

// {this, &Panel::on_btn_ok} or {this, [this] { ... }}; the function may take the tapped Widget*.
using TapHandler = Callback<Widget*>;

// A handler that clicks only sometimes is made silent, and calls play_click itself.
enum class Sound { click, none };

// Makes the widget touchable. When a touch ends on it, the click is played and the handler runs.
void on_tap(Widget* widget, TapHandler handler, Sound sound = Sound::click);

template <class T, class F>
void on_tap(Widget* widget, T* target, F handler, Sound sound = Sound::click) {
    on_tap(widget, TapHandler{target, std::move(handler)}, sound);
}

// Bright and touchable, or dim and untouchable.
void set_enabled(Widget* widget, bool enabled);
// Visible and touchable, or hidden and untouchable.
void set_shown(Widget* widget, bool shown);

void play_click();
void play_award();

}  // namespace hall::ui
