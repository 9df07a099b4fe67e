/*
 * Puts one question at a time to the player in a shared dialog. ShowMessageBox fills the box from
 * a Question, and both buttons go through answer, which either calls back at once and leaves the
 * box open, or starts the close and leaves the callback to run after the zoom.
 */
#include "ui/popups/ui_message_box_ex.h"

#include "ui/kit/layout.h"
#include "ui/kit/stage.h"

namespace hall {

void UIMessageBoxEx::ShowMessageBox(Question question) {
    auto* box = ui::instance<UIMessageBoxEx>();
    if (!box) return;
    box->show_messagebox(std::move(question));
    ui::raise_to_top(box);
}

bool UIMessageBoxEx::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/uimessage/message_back.png");
    SetSizeP({448, 270});
    hide_close_btn(false);

    auto* frame = GetPopupGui();
    auto* panel = ui::add_nine_slice(frame, "common_new/uimessage/message_sback.png", {418, 240});
    m_message = ui::add_text_area(panel, "", 25, {149, 95, 48}, {380, 160}, {0, 23});
    m_ok = ui::add_button(frame, "common_new/btn/btn_red_noimage.png", {-104.5, -76}, this, &UIMessageBoxEx::on_btn_ok,
                          ui::Sound::none);
    m_cancel = ui::add_button(frame, "common_new/btn/btn_green_noimage.png", {104.5, -76}, this,
                              &UIMessageBoxEx::on_btn_cancel);
    m_ok_caption = ui::add_bitmap_label(m_ok, "common/uimessage/wz_ch.fnt", "", {0, 3});
    m_cancel_caption = ui::add_bitmap_label(m_cancel, "common/uimessage/wz_lv.fnt", "", {0, 3});
    return true;
}

void UIMessageBoxEx::show_messagebox(Question question) {
    // When the open is refused, the old texts and callbacks stay together, so an answer still
    // belongs to the question on screen.
    if (!openPopups(false)) return;
    const bool with_cancel = question.with_cancel || question.on_cancel || !question.cancel_text.empty();
    m_cancel->setVisible(with_cancel);
    // The box is reused, so each question sets the place again: OK stands in the middle when it is
    // alone.
    m_ok->setPositionX(with_cancel ? -104 : 0);
    m_ok_caption->setText(question.ok_text.empty() ? "确定" : question.ok_text);
    m_cancel_caption->setText(question.cancel_text.empty() ? "取消" : question.cancel_text);
    m_message->setText(question.text);
    // Moved last, because the lines above still read from it.
    m_question = std::move(question);
}

void UIMessageBoxEx::on_btn_ok() {
    // The OK button has no sound of its own, so a click is heard only when the box starts to
    // close.
    if (answer(m_question.close_on_ok, m_question.on_ok)) ui::play_click();
}

void UIMessageBoxEx::on_btn_cancel() { answer(m_question.close_on_cancel, m_question.on_cancel); }

// True when the box has started to close. That answer is final: a tap during the zoom changes nothing.
bool UIMessageBoxEx::answer(bool closes, const Callback<>& callback) {
    if (is_closing()) return false;
    if (!closes) {
        callback();
        return false;
    }
    // Closes with notify on, as the popup would otherwise skip the callback.
    if (!closePopups(true)) return false;
    // Set even when empty, so that it replaces the previous question's callback.
    set_close_callback(callback);
    return true;
}

}  // namespace hall
