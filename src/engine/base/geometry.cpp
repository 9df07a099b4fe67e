/*
 * Finds the overlap of rectangles, the box around a transformed one, and the inverse of a
 * transform.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(x, other.x), bottom = std::max(y, other.y);
    // Rectangles apart get size 0, not a negative one: 0 to 10 and 20 to 30 give left 20 and width
    // 0.
    return {left, bottom, std::max(0.f, std::min(right(), other.right()) - left),
            std::max(0.f, std::min(top(), other.top()) - bottom)};
}

Rect Transform::apply(const Rect& rect) const {
    const Point p = apply(rect.origin()), q = apply(Point{rect.right(), rect.y});
    const Point r = apply(Point{rect.x, rect.top()}), s = apply(Point{rect.right(), rect.top()});
    // All four corners count, since a rotation can make any of them the outermost.
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {left, bottom, right - left, top - bottom};
}

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace engine
