#include "ui/kit/taps.h"

#include "core/tools/tools.h"

namespace hall::ui {

void on_tap(Widget* widget, TapHandler handler, Sound sound) {
    widget->setTouchEnabled(true);
    widget->setTouchListener([handler = std::move(handler), sound](Widget* sender, TouchEvent event) {
        if (event != TouchEvent::ended) return;
        if (sound == Sound::click) play_click();
        handler(sender);
    });
}

void set_enabled(Widget* widget, bool enabled) {
    widget->setBright(enabled);
    widget->setTouchEnabled(enabled);
}

void set_shown(Widget* widget, bool shown) {
    widget->setVisible(shown);
    widget->setTouchEnabled(shown);
}

void play_click() { class_tools::play_effect("common/sound/click.mp3"); }

void play_award() { class_tools::play_effect("common/sound/award.mp3"); }

}  // namespace hall::ui
