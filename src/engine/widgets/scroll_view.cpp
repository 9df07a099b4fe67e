/*
 * Moves a container behind the view by finger, wheel, jump or timed scroll. Each of these places
 * it through moveContent, which also calls onScrolled for subclasses. A drag gathers its unclamped
 * place in m_finger_offset and its speed in m_velocity; the lift hands that speed to settle, which
 * glides until the content rests. Jumps, timed scrolls and a drag's first move stop any motion
 * still running.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/scene/action.h"

namespace engine {

namespace {

// Measured on the finger's path, so with bounce the content shows only 20 past its end when a pull
// begins to count.
constexpr float pull_distance = 40;
constexpr float pull_give = 0.5f;  // how far the content follows a finger past its end
// Rates of decay, per second.
constexpr float friction = 3, edge_friction = 25, spring = 12;
constexpr float resting_speed = 12, top_speed = 4000;
// Speed is averaged over at least the first time; a finger that lifts longer than the second after
// the last measurement does not fling.
constexpr double measuring_time = 0.03, pause_time = 0.12;

float length(Point p) { return std::hypot(p.x, p.y); }

}  // namespace

ScrollView::ScrollView() : m_inner(Layout::create()) {
    // The base class's method, since this class's own addChild would put the container into
    // itself.
    Node::addChild(m_inner);
    Widget::setTouchEnabled(true);
    setClippingEnabled(true);
}

void ScrollView::setInnerContainerSize(Size size) {
    m_wanted_inner_size = size;
    const Size view = getSize();
    // Uses the view height of the last placing, as getSize() may already give a new one. With a
    // view of 100 and content growing from 300 to 500, an offset of -200 (the top) becomes -400,
    // still the top.
    const float above_view = m_inner->getBoundingBox().top() - m_view_height;
    m_view_height = view.height;
    m_inner->setSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    const Point offset = clamped({getContentOffset().x, view.height + above_view - m_inner->getSize().height});
    m_finger_offset = offset;
    moveContent(offset);
}

void ScrollView::onSizeChanged() { setInnerContainerSize(m_wanted_inner_size); }

Point ScrollView::clamped(Point offset) const {
    const Size view = getSize(), inner = m_inner->getSize();
    // A view of 100 over content of 300 allows -200 to 0.
    return {std::min(0.f, std::max(offset.x, view.width - inner.width)),
            std::min(0.f, std::max(offset.y, view.height - inner.height))};
}

Point ScrollView::alongAxes(Point distance) const {
    return {m_direction == ScrollDirection::vertical ? 0 : distance.x,
            m_direction == ScrollDirection::horizontal ? 0 : distance.y};
}

void ScrollView::moveContent(Point offset) {
    m_inner->setPosition(offset);
    onScrolled();
}

void ScrollView::stopMoving() {
    unschedule("glide");
    m_inner->stopAllActions();
}

void ScrollView::setContentOffset(Point offset) {
    stopMoving();
    m_finger_offset = clamped(offset);
    moveContent(m_finger_offset);
}

void ScrollView::scrollTo(Point offset, float seconds) {
    stopMoving();
    const auto begin = [this, offset](Node&) {
        // The target is clamped at each step, so a container resized on the way still stops within
        // its ends.
        return [this, from = getContentOffset(), offset](float t) { moveContent(from + (clamped(offset) - from) * t); };
    };
    m_inner->runAction(act::ease(Ease::sine_out, act::tween(seconds, begin)));
}

void ScrollView::jumpToPercentVertical(float percent) {
    setContentOffset({getContentOffset().x, (getSize().height - m_inner->getSize().height) * (1 - percent / 100)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    setContentOffset({(getSize().width - m_inner->getSize().width) * percent / 100, getContentOffset().y});
}

Widget::DragAnswer ScrollView::answerDrag(Point direction) const {
    const Point along = alongAxes(direction);
    // Takes a drag that runs at least as much along the scrolling axes as across them: a vertical
    // view takes (3, 4) and passes on (4, 3).
    return length(along) > 0 && length(along) >= length(direction - along) ? DragAnswer::take : DragAnswer::pass;
}

// A running glide then comes to rest at its next step, or first springs back if it is past an end.
void ScrollView::onTouchInside() { m_velocity = {}; }

void ScrollView::onDragMoved(Point distance) {
    const double now = steady_seconds();
    if (!std::exchange(m_dragging, true)) {
        stopMoving();
        m_finger_offset = getContentOffset();
        m_velocity = m_unmeasured = {};
        m_measured_at = now;
    }
    // Converting two points and subtracting cancels the node's position, which must not count in a
    // distance.
    const Point step = alongAxes(convertToNodeSpace(distance) - convertToNodeSpace({}));
    m_unmeasured = m_unmeasured + step;
    // Steps gather until enough time has passed, because the first move has an elapsed time of 0:
    // 12 points in 0.04 s make 300 a second.
    if (const double elapsed = now - m_measured_at; elapsed >= measuring_time) {
        m_velocity = std::exchange(m_unmeasured, {}) * static_cast<float>(1 / elapsed);
        m_measured_at = now;
    }
    m_finger_offset = m_finger_offset + step;
    const Point held = clamped(m_finger_offset);
    moveContent(m_bounce ? held + (m_finger_offset - held) * pull_give : held);
    m_listener(this, ScrollEvent::scrolled);
}

void ScrollView::onDragEnded() {
    // Cleared before settle, since PageView refuses to scroll while a drag lasts.
    m_dragging = false;
    // Read before settle, which may reset m_finger_offset.
    const Point beyond = m_finger_offset - clamped(m_finger_offset);
    const bool paused = steady_seconds() - m_measured_at > pause_time;
    // Scales a speed of 8000 by 0.5 and leaves any up to 4000 as it is, so the direction is kept.
    settle(paused ? Point() : m_velocity * (top_speed / std::max(top_speed, length(m_velocity))));
    tellPull(beyond);
}

void ScrollView::onWheel(Point distance) {
    const Point wanted = getContentOffset() + alongAxes(distance);
    const bool at_end = clamped(wanted) == getContentOffset();
    setContentOffset(wanted);
    m_listener(this, ScrollEvent::scrolled);
    // Turning on at the end is a pull, and stays the same pull until the wheel has rested.
    if (!at_end) return;
    const bool same_pull = isScheduled("wheel");
    scheduleOnce("wheel", 0.5f, [] {});
    // Scaled so that a wheel distance of 1 is already a full pull.
    if (!same_pull) tellPull(alongAxes(distance) * pull_distance);
}

void ScrollView::tellPull(Point beyond) {
    if (beyond.y <= -pull_distance) m_listener(this, ScrollEvent::pulled_top);
    if (beyond.y >= pull_distance) m_listener(this, ScrollEvent::pulled_bottom);
    if (beyond.x >= pull_distance) m_listener(this, ScrollEvent::pulled_left);
    if (beyond.x <= -pull_distance) m_listener(this, ScrollEvent::pulled_right);
}

void ScrollView::settle(Point velocity) {
    m_velocity = velocity;
    schedule("glide", 0, {this, &ScrollView::glide});
}

void ScrollView::glide(float seconds) {
    const Point wanted = getContentOffset() + m_velocity * seconds;
    const Point held = clamped(wanted);
    // Exponential decay makes the motion independent of the frame rate: after 0.1 s about 0.3 of
    // the overshoot is left.
    const Point beyond = m_bounce ? (wanted - held) * std::exp(-spring * seconds) : Point();
    m_velocity = m_velocity * std::exp(-(wanted == held ? friction : edge_friction) * seconds);
    if (length(m_velocity) < resting_speed && length(beyond) < 0.5f) {
        // Puts the content exactly in place and also unschedules the glide.
        setContentOffset(held);
    } else {
        moveContent(held + beyond);
    }
    m_listener(this, ScrollEvent::scrolled);
}

}  // namespace engine
