/*
 * Turns the begin, move, end and cancel calls of a touch into a pressed flag, a look and listener
 * events. The look is chosen again when the flag flips or brightness is set, and dimness outranks
 * the flag.
 */
#include "engine/widgets/widget.h"

namespace engine {

Widget::Widget() { setOriginAtAnchor(true); }

bool Widget::hitTest(Point world) const { return getLocalBounds().contains(convertToNodeSpace(world)); }

void Widget::setBright(bool bright) {
    m_bright = bright;
    showPressState();
}

void Widget::setPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) != pressed) showPressState();
}

void Widget::showPressState() {
    if (!m_bright) return onPressStateChangedToDisabled();
    m_pressed ? onPressStateChangedToPressed() : onPressStateChangedToNormal();
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!hitTest(touch.point)) return false;
    m_touch_start = m_touch_move = touch.point;
    m_follows_finger = false;
    setPressed(true);
    m_listener(this, TouchEvent::began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    m_touch_move = touch.point;
    // The centre is taken before the listener runs, since the listener may move the widget. Once
    // it has, the widget stays pressed until the touch ends, even if the finger gets ahead of it.
    const Point before = getWorldBounds().centre();
    m_listener(this, TouchEvent::moved);
    if (getWorldBounds().centre() != before) m_follows_finger = true;
    setPressed(m_follows_finger || hitTest(touch.point));
}

void Widget::onTouchEnded(const Touch& touch) {
    m_touch_end = touch.point;
    // Read before the flag is cleared, as it decides between a tap and a cancel.
    const bool on_widget = m_pressed;
    setPressed(false);
    if (on_widget) onTapped();
    m_listener(this, on_widget ? TouchEvent::ended : TouchEvent::cancelled);
}

void Widget::onTouchCancelled(const Touch& touch) {
    m_touch_end = touch.point;
    setPressed(false);
    m_listener(this, TouchEvent::cancelled);
}

}  // namespace engine
