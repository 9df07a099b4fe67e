/*
 * Turns the positions of one finger into calls on widgets. A touch goes to the topmost touchable
 * widget; as it moves, it is offered as a drag to that widget and its touchable ancestors, and
 * once one takes it, the pressed widget is cancelled and later moves go to the taker. Both are
 * held weakly, and handlers run with a RefPtr in hand, since they may destroy the widget they
 * belong to.
 */
#include "engine/app/touch_dispatcher.h"

#include <cmath>

#include "engine/app/director.h"
#include "engine/widgets/edit_box.h"

namespace engine {

namespace {

// A finger that moves less than this is still tapping.
constexpr float drag_distance = 12;

// The reverse of the drawing order.
Widget* topmost(Node* node, Point point) {
    if (!node || !node->isVisible()) return nullptr;
    // A clipping node shows nothing outside its bounds, so a point there rules out its whole
    // subtree.
    if (node->clipsChildren() && !node->getLocalBounds().contains(node->convertToNodeSpace(point))) return nullptr;
    const auto& children = node->getChildren();
    // One iterator serves both loops: children with a z order of 0 or more are tried before the
    // node itself, the negative ones behind it afterwards. This relies on the children being
    // sorted by z order.
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->getZOrder() >= 0; ++child) {
        if (auto* found = topmost(*child, point)) return found;
    }
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && widget->isTouchEnabled() && widget->hitTest(point)) return widget;
    for (; child != children.rend(); ++child) {
        if (auto* found = topmost(*child, point)) return found;
    }
    return nullptr;
}

std::vector<RefPtr<Widget>> touchable_from(Node* node) {
    std::vector<RefPtr<Widget>> widgets;
    for (; node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->isTouchEnabled()) widgets.emplace_back(widget);
    }
    return widgets;
}

// The widget and its touchable ancestors, up to the one that wants the drag.
Widget* drag_taker(Widget* pressed, Point direction) {
    for (const auto& widget : touchable_from(pressed)) {
        const auto answer = widget->answerDrag(direction);
        if (answer == Widget::DragAnswer::take) return widget;
        // The touch stays with the pressed widget, so no ancestor further up is asked.
        if (answer == Widget::DragAnswer::keep_as_touch) break;
    }
    return nullptr;
}

bool still_touchable(const Widget& widget) { return widget.isShown() && widget.isTouchEnabled(); }

}  // namespace

Widget* TouchDispatcher::widgetAt(Point point) {
    const auto& director = Director::instance();
    if (auto* widget = topmost(director.getOverlay(), point)) return widget;
    // While a scene change is pending, only the overlay can be touched.
    return director.isSceneChangePending() ? nullptr : topmost(director.getRunningScene(), point);
}

void TouchDispatcher::begin(Point point) {
    cancel();
    if (const RefPtr<EditBox> box = EditBox::focused(); box && !box->hitTest(point)) box->endEditing();
    m_touch = {point, point, point};
    const RefPtr<Widget> widget = widgetAt(point);
    if (!widget) return;
    for (const auto& around : touchable_from(widget)) around->onTouchInside();
    // A widget that declines is not remembered, so later moves are not offered to its ancestors as
    // a drag either.
    if (widget->onTouchBegan(m_touch)) m_pressed = widget.get();
}

void TouchDispatcher::move(Point point) {
    // The old point becomes the previous one, from which a running drag takes its step.
    m_touch = {m_touch.start, m_touch.point, point};
    if (const RefPtr<Widget> dragged = m_dragged.get()) return dragged->onDragMoved(point - m_touch.previous);
    if (!m_pressed) return;
    if (!still_touchable(*m_pressed)) return cancel();
    offerDrag();
    // Read again, because offerDrag clears it when a drag starts.
    if (const RefPtr<Widget> pressed = m_pressed.get()) pressed->onTouchMoved(m_touch);
}

void TouchDispatcher::offerDrag() {
    const Point distance = m_touch.point - m_touch.start;
    // Measured from the start, not from the last step: 9 across and 9 up make 12.7, which is a
    // drag.
    if (std::hypot(distance.x, distance.y) < drag_distance) return;
    const RefPtr<Widget> taker = drag_taker(m_pressed, distance);
    if (!taker) return;
    // Must come before m_dragged is set, since cancel clears that too. The taker may be the
    // pressed widget itself, which then hears the cancel first.
    cancel();
    m_dragged = taker.get();
    // The first step covers the whole way from the start, so the content catches up with the
    // finger.
    taker->onDragMoved(distance);
}

void TouchDispatcher::end(Point point) {
    if (point != m_touch.point) move(point);
    // During a drag nothing is pressed, so this is also how a drag ends.
    if (!m_pressed || !still_touchable(*m_pressed)) return cancel();
    // Cleared before the call, so that a handler that gets back here finds no touch under way.
    const RefPtr<Widget> pressed = std::exchange(m_pressed, {}).get();
    pressed->onTouchEnded(m_touch);
}

void TouchDispatcher::cancel() {
    if (const RefPtr<Widget> pressed = std::exchange(m_pressed, {}).get()) pressed->onTouchCancelled(m_touch);
    if (const RefPtr<Widget> dragged = std::exchange(m_dragged, {}).get()) dragged->onDragEnded();
}

void TouchDispatcher::scroll(Point point, Point distance) {
    // Most wheels have one axis, which then serves sideways views too.
    for (const Point along : {distance, Point{-distance.y, 0}}) {
        // If no view takes the distance as it is, it is tried sideways: (0, 30) becomes (-30, 0).
        if (const RefPtr<Widget> view = drag_taker(widgetAt(point), along)) return view->onWheel(along);
    }
}

}  // namespace engine
