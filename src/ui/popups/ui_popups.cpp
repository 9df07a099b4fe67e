#include "ui/popups/ui_popups.h"

#include "engine/app/director.h"
#include "engine/scene/action.h"
#include "ui/kit/layout.h"
#include "ui/kit/stage.h"

namespace hall {

bool UIPopups::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    setBackgroundColor({0, 0, 0}, 166);

    m_frame = ui::add_nine_slice(this, "common_new/popus_back.png", {}, getSize().centre() - Point{0, 17});
    m_close_button =
        ui::add_button(m_frame, "common_new/popus_close.png", {}, this, &UIPopups::on_btn_close, ui::Sound::none);
    m_close_button->setZOrder(100);
    UIPopups::SetSizeP({566, 392});

    ui::set_shown(this, false);
    return true;
}

bool UIPopups::openPopups(bool notify) {
    if (is_animating()) return false;
    m_zoom = Zoom::in;
    m_notify = notify;
    ui::set_shown(this, true);
    ui::raise_to_top(this);
    m_frame->setScale(0);
    m_frame->runAction(act::sequence({act::scale_to(0.1f, 1), act::call({this, &UIPopups::on_action_finish})}));
    return true;
}

void UIPopups::on_action_finish() {
    m_zoom = Zoom::none;
    if (m_notify) m_on_open();
}

bool UIPopups::closePopups(bool notify) {
    if (is_animating()) return false;
    m_zoom = Zoom::out;
    m_notify = notify;
    m_frame->runAction(act::sequence(
        {act::scale_to(0.05f, 1.1f), act::scale_to(0.1f, 0), act::call({this, &UIPopups::on_close_finish})}));
    return true;
}

void UIPopups::on_close_finish() {
    setVisible(false);
    m_zoom = Zoom::none;
    if (m_notify && m_on_close) {
        m_on_close();
    } else {
        setTouchEnabled(false);
    }
}

void UIPopups::close_when_still() {
    if (is_closing() || closePopups(false)) return;
    scheduleOnce("close_when_still", 0.02f, {this, [this] { close_when_still(); }});
}

void UIPopups::on_btn_close() {
    ui::play_click();
    closePopups(false);
}

bool UIPopups::SetPopupGui(const std::string& file) {
    m_frame->loadTexture(file);
    return true;
}

void UIPopups::SetSizeP(Size size) {
    m_frame->setSize(size);
    m_close_button->setPosition(size.centre() - Point{10, 10});
}

}  // namespace hall
