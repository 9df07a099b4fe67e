// The one confirm dialog. A new question replaces the one on screen, unless the box is zooming: then it is dropped.
#pragma once

#include "ui/popups/ui_popups.h"

namespace engine {
class BitmapLabel;
class Label;
}  // namespace engine

namespace hall {

// UIMessageBoxEx::ShowMessageBox({.text = "...", .with_cancel = true, .on_ok = {this, &Panel::on_leave}});
struct Question {
    std::string text;
    bool with_cancel = false;          // a cancel_text or an on_cancel brings the Cancel button too
    std::string ok_text, cancel_text;  // "确定" and "取消" when empty
    Callback<> on_ok, on_cancel;
    // A button that closes calls back once the box has gone; one that does not, at once.
    bool close_on_ok = true, close_on_cancel = true;
};

class UIMessageBoxEx : public UIPopups {
public:
    static void ShowMessageBox(Question question);
    bool init() override;

private:
    void show_messagebox(Question question);
    void on_btn_ok();
    void on_btn_cancel();
    bool answer(bool closes, const Callback<>& callback);

    Question m_question;
    Label* m_message = nullptr;
    Widget *m_ok = nullptr, *m_cancel = nullptr;
    BitmapLabel *m_ok_caption = nullptr, *m_cancel_caption = nullptr;
};

}  // namespace hall
