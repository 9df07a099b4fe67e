/*
 * Shows a prompt with an update button and a "later" button that can stay locked for some seconds.
 * ShowUpdateHint opens the popup, and show_update_hint fills the widgets that init built.
 * on_action_over then schedules itself once a second until m_seconds_left is used up.
 */
#include "account/update/ui_update_hint.h"

#include "ui/panel.h"
#include "ui/widgets/ui_label_out_line.h"

namespace hall {

namespace {

constexpr auto countdown_timer = "countdown";

}  // namespace

void UIUpdateHint::ShowUpdateHint(const struct_update_hint_unit& unit) {
    auto* prompt = ui::instance<UIUpdateHint>();
    if (prompt && prompt->openPopups(false)) prompt->show_update_hint(unit);
}

bool UIUpdateHint::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/update/img_gui.png");
    SetSizeP({484, 270});
    hide_close_btn(false);
    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_game_update.png");
    m_message = ui::add_label(frame, "", 24, {180, 117, 85}, {0, 30});
    ui::add_button(frame, "common_new/ui_update_hint/quick_update.png", {112, -70}, this, &UIUpdateHint::on_btn_ok);

    auto* later = ui::add_plain_button(frame, "common_new/ui_update_hint/see_u_later2.png", {-112, -70}, this,
                                       &UIUpdateHint::on_btn_cancel);
    // This texture stands for the button while the countdown keeps it disabled.
    later->loadTextureDisabled("common_new/ui_update_hint/see_u_later.png");
    m_later = later;
    m_countdown_label = ui::add(later, UILabelOutLine::create(), {52, 2});
    m_countdown_label->setFontSizeOutLine(22);
    m_countdown_label->setColorOutLine({103, 103, 103}, {243, 243, 243});
    return true;
}

void UIUpdateHint::show_update_hint(const struct_update_hint_unit& unit) {
    m_on_ok = unit.on_ok;
    m_message->setTextEx(unit.text, 390, text_fit::wrap);
    // Zero keeps the button visible and usable at once.
    m_later->setVisible(unit.countdown >= 0);
    m_seconds_left = unit.countdown;
    // Called directly, so that the lock and the first number don't wait for the timer.
    on_action_over();
}

// The count drops before it is shown: a countdown of 3 shows 2, 1 and 0 for a second each, and the
// fourth call unlocks the button and clears the label.
void UIUpdateHint::on_action_over() {
    const bool locked = m_seconds_left > 0;
    ui::set_enabled(m_later, !locked);
    m_countdown_label->setTextOutLine(locked ? format("（%d）", --m_seconds_left) : "");
    if (locked) scheduleOnce(countdown_timer, 1, {this, &UIUpdateHint::on_action_over});
}

void UIUpdateHint::on_btn_ok() {
    m_on_ok();
    m_countdown_label->setTextOutLine("");
}

void UIUpdateHint::on_btn_cancel() {
    unschedule(countdown_timer);
    closePopups(false);
}

}  // namespace hall
