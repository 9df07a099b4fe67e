/*
 * Turns a touch's place along the bar into a whole percentage, from which the filled part and the
 * ball are drawn. A touch's start and its moves both go through slideTo, which stores the value
 * and then tells the listener.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::loadBarTexture(const std::string& file) {
    m_bar.load(file);
    // A nine-slice bar keeps a size set earlier, so setScale9Enabled has to come before the load.
    if (!m_bar.nine_slice || getSize().empty()) resize(m_bar.size());
}

void Slider::setPercent(int percent) { m_percent = std::clamp(percent, 0, 100); }

Rect Slider::ballBounds() const {
    const Rect bounds = getLocalBounds();
    const Point centre{bounds.x + bounds.width * static_cast<float>(m_percent) / 100, bounds.centre().y};
    return {centre - m_ball.size().centre(), m_ball.size()};
}

bool Slider::hitTest(Point world) const {
    // At 0 and 100 half the ball lies beyond the bar's end, and it must still take the touch
    // there.
    return Widget::hitTest(world) || ballBounds().contains(convertToNodeSpace(world));
}

bool Slider::onTouchBegan(const Touch& touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    slideTo(touch.point);
    return true;
}

void Slider::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
    slideTo(touch.point);
}

void Slider::slideTo(Point world) {
    const Rect bounds = getLocalBounds();
    if (bounds.empty()) return;
    // A touch 80 along a width of 300 gives 27; one beyond either end gives 0 or 100.
    const float share = std::clamp((convertToNodeSpace(world).x - bounds.x) / bounds.width, 0.f, 1.f);
    setPercent(static_cast<int>(std::lround(share * 100)));
    m_listener(this);
}

void Slider::draw(Renderer& renderer, const Transform& transform) {
    const Rect bounds = getLocalBounds();
    const auto across = [&](const Picture& picture) {
        return Rect{bounds.x, bounds.centre().y - picture.size().height / 2, bounds.width, picture.size().height};
    };
    m_bar.draw(renderer, transform, across(m_bar), getColor(), getOpacity());
    m_progress.drawShare(renderer, transform, across(m_progress), getColor(), getOpacity(),
                         static_cast<float>(m_percent) / 100);
    m_ball.draw(renderer, transform, ballBounds(), getColor(), getOpacity());
}

}  // namespace engine
