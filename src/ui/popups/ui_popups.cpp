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

bool UIPopups::openPopups(bool notify) { return ask({Zoom::in, notify}); }

bool UIPopups::closePopups(bool notify) { return ask({Zoom::out, notify}); }

// A popup that is still opens or closes at once; one in mid-zoom does what it was asked once the zoom is over, so
// that neither a close during the opening nor an open during the closing is lost.
bool UIPopups::ask(Request request) {
    if (!is_animating()) {
        start(request);
        return true;
    }
    if (heading() == request.zoom || m_waiting.size() == most_waiting) return false;
    m_waiting.push_back(request);
    return true;
}

void UIPopups::start(Request request) {
    m_zoom = request.zoom;
    m_notify = request.notify;
    if (request.zoom == Zoom::in) {
        ui::set_shown(this, true);
        ui::raise_to_top(this);
        m_frame->setScale(0);
        m_frame->runAction(act::sequence({act::scale_to(0.1f, 1), act::call({this, &UIPopups::on_action_finish})}));
    } else {
        m_frame->runAction(act::sequence(
            {act::scale_to(0.05f, 1.1f), act::scale_to(0.1f, 0), act::call({this, &UIPopups::on_close_finish})}));
    }
}

void UIPopups::start_waiting() {
    if (m_waiting.empty() || is_animating()) return;
    const Request next = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    start(next);
}

void UIPopups::on_action_finish() {
    m_zoom = Zoom::none;
    if (m_notify) m_on_open();
    start_waiting();
}

void UIPopups::on_close_finish() {
    setVisible(false);
    m_zoom = Zoom::none;
    if (m_notify && m_on_close) {
        m_on_close();
        // The callback may have taken the popup away, and then nothing more is to open.
        if (!getParent()) m_waiting.clear();
    } else {
        setTouchEnabled(false);
    }
    start_waiting();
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
