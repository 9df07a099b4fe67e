/*
 * Covers the screen while something is awaited. ShowLoading drives one shared overlay, and a timer
 * with an empty callback serves as a lock: on_btn_close only asks whether it is still scheduled.
 */
#include "ui/popups/ui_loading.h"

#include "engine/app/director.h"
#include "engine/scene/action.h"
#include "ui/kit/layout.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

constexpr auto hold_timer = "hold";

}  // namespace

void UILoading::ShowLoading(bool show, const std::string& text, Callback<> on_dismiss) {
    if (show) {
        if (auto* overlay = Instance()) overlay->show_loading(text, std::move(on_dismiss));
    } else if (auto* overlay = ui::find_instance<UILoading>()) {
        overlay->hide_loading();
    }
}

UILoading* UILoading::Instance() { return ui::instance<UILoading>(131); }

bool UILoading::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    const Point centre = getSize().centre();

    ui::add_nine_slice(this, "common_new/mask.png", getSize(), centre);
    ui::add_image(this, "common_new/loading/Loading.png", centre)->runAction(act::forever(act::rotate_by(2, 360)));
    m_label = ui::add_label(this, "", 24, {255, 254, 210}, centre - Point{0, 80});
    ui::on_tap(this, this, &UILoading::on_btn_close, ui::Sound::none);
    // Comes after the label is made, because hiding also clears its text.
    hide_loading();
    return true;
}

void UILoading::show_loading(const std::string& text, Callback<> on_dismiss) {
    m_label->setText(text);
    m_on_dismiss = std::move(on_dismiss);
    // Tests the member, since the parameter has already been moved from.
    scheduleOnce(hold_timer, m_on_dismiss ? 3 : 5, [] {});
    ui::set_shown(this, true);
    ui::raise_to_top(this);
}

// Does not call the dismiss handler, which is for a player's tap alone.
void UILoading::hide_loading() {
    m_label->setText("");
    unschedule(hold_timer);
    ui::set_shown(this, false);
}

void UILoading::on_btn_close() {
    if (isScheduled(hold_timer)) return;
    // Hidden first, so that a handler which shows the overlay again is not undone.
    hide_loading();
    m_on_dismiss();
}

}  // namespace hall
