#include "engine/render/damage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Each rectangle is a pass over the frame's pictures; past a few, one box around them all is cheaper.
constexpr std::size_t most_rects = 12;
// Merging costs the cube of the count: many small changes are taken as one box.
constexpr std::size_t most_areas = 64;

float area(Rect rect) { return rect.width * rect.height; }

Rect box_around(Rect a, Rect b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

bool touch(Rect a, Rect b) { return a.x <= b.right() && b.x <= a.right() && a.y <= b.top() && b.y <= a.top(); }

}  // namespace

Rect whole_pixels_around(Rect area, float margin) {
    const float left = std::floor(area.x) - margin, top = std::floor(area.y) - margin;
    return {left, top, std::ceil(area.right()) + margin - left, std::ceil(area.top()) + margin - top};
}

std::vector<Rect> outside(Rect from, Rect hole) {
    const Rect inner = from.intersection(hole);
    if (inner.empty()) return from.empty() ? std::vector<Rect>{} : std::vector<Rect>{from};
    std::vector<Rect> pieces;
    const auto add = [&](float x, float y, float right, float bottom) {
        if (right > x && bottom > y) pieces.push_back({x, y, right - x, bottom - y});
    };
    add(from.x, from.y, from.right(), inner.y);
    add(from.x, inner.top(), from.right(), from.top());
    add(from.x, inner.y, inner.x, inner.top());
    add(inner.right(), inner.y, from.right(), inner.top());
    return pieces;
}

std::vector<Rect> damaged_rects(const std::vector<Rect>& areas, Size frame, float most_share) {
    const Rect whole{{}, frame};
    std::vector<Rect> rects;
    for (const Rect& area : areas) {
        const Rect inside = whole_pixels_around(area, 0).intersection(whole);
        if (!inside.empty()) rects.push_back(inside);
    }
    // Rectangles that touch become one where their box adds little; those that overlap otherwise are cut apart, so
    // that no pixel is drawn twice. Where cutting would make too many, or has taken many rounds (joining may make a box
    // that overlaps another), overlapping ones are joined instead, which ends, since each join leaves one fewer.
    const auto join_or_cut = [&rects](bool may_cut) {
        const auto join = [&rects](std::size_t i, std::size_t j) {
            rects[i] = box_around(rects[i], rects[j]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        };
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!touch(rects[i], rects[j])) continue;
                const Rect both = rects[i].intersection(rects[j]);
                const float joined = area(rects[i]) + area(rects[j]) - (both.empty() ? 0 : area(both));
                const bool little_added = area(box_around(rects[i], rects[j])) <= joined * 1.125f;
                if (!little_added && both.empty()) continue;
                const auto pieces = little_added ? std::vector<Rect>{} : outside(rects[j], rects[i]);
                if (little_added || !may_cut || rects.size() - 1 + pieces.size() > most_areas) {
                    join(i, j);
                    return true;
                }
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                rects.insert(rects.end(), pieces.begin(), pieces.end());
                return true;
            }
        }
        return false;
    };
    if (rects.size() > most_areas) {
        Rect box = rects.front();
        for (const Rect& rect : rects) box = box_around(box, rect);
        rects = {box};
    }
    std::size_t rounds = 0;
    while (join_or_cut(rounds < 4 * most_areas)) ++rounds;
    // Then those whose box adds the least, until there are few.
    while (rects.size() > most_rects) {
        std::size_t best_i = 0, best_j = 1;
        float least = INFINITY;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const float added = area(box_around(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (added < least) least = added, best_i = i, best_j = j;
            }
        }
        rects[best_i] = box_around(rects[best_i], rects[best_j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_j));
    }
    float covered = 0;
    for (const Rect& rect : rects) covered += area(rect);
    if (covered > most_share * area(whole)) return {whole};
    return rects;
}

}  // namespace engine
