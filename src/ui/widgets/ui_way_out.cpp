/*
 * Holds a close button back for a delay after an offer, then shows it while the offered layer is
 * on the stage. One timer shows the button and another watches the layer; withdraw stops both and
 * forgets the layer.
 */
#include "ui/widgets/ui_way_out.h"

#include "engine/app/director.h"
#include "ui/kit/layout.h"

namespace hall {

namespace {

constexpr auto show_timer = "UIWayOut.show", watch_timer = "UIWayOut.watch";
constexpr float watch_seconds = 0.1f;
// The middle of the top edge, where a game's own buttons seldom are.
constexpr float from_top = 45;

}  // namespace

bool UIWayOut::init(Callback<> on_close) {
    if (!Widget::init()) return false;
    m_on_close = std::move(on_close);
    setAnchorPoint({});
    setPosition({visible_size().width / 2, visible_size().height - from_top});
    m_button = ui::add_button(this, "common_new/popus_close.png", {}, this, &UIWayOut::on_btn_close);
    m_button->setVisible(false);
    return true;
}

void UIWayOut::offer(Node* layer) {
    // A repeated offer must not start the delay over, or frequent offers would keep the button
    // from showing.
    if (m_layer == layer && (m_button->isVisible() || isScheduled(show_timer))) return;
    m_layer = layer;
    m_button->setVisible(false);
    // The layer may have left during the delay, so it is looked at again here.
    scheduleOnce(show_timer, delay_seconds, {this, [this] { m_button->setVisible(layer_is_there()); }});
    schedule(watch_timer, watch_seconds, {this, &UIWayOut::on_watch});
}

void UIWayOut::withdraw() {
    unschedule(show_timer);
    unschedule(watch_timer);
    m_button->setVisible(false);
    m_layer = nullptr;
}

// A script may close its layer itself.
void UIWayOut::on_watch() {
    if (!layer_is_there()) withdraw();
}

void UIWayOut::on_btn_close() {
    withdraw();
    // The callback runs from a copy, so it may destroy this widget and the member with it.
    if (const auto close = m_on_close) close();
}

}  // namespace hall
