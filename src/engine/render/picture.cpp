/*
 * Draws a region of a texture either in one stretched call or as a three by three grid whose
 * corners keep their size while there is room. The grid lines of each axis come from one cut(), so
 * neighbouring pieces share their edges. Flips go into the transform, and the pieces are laid out
 * unmirrored. Without a texture nothing is drawn.
 */
#include "engine/render/picture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Where one axis is cut in three, in the picture and on the screen.
struct Cuts {
    std::array<float, 4> source, target;
};

// The middle is widened to whole pixels and keeps at least one: 32 with a middle from 10.67 to
// 21.33 is cut at 10 and 22. Over a length of 100 the targets are 0, 10, 90, 100; over 10 the
// caps' 20 pixels are halved and the middle vanishes: 0, 5, 5, 10.
Cuts cut(float natural, float middle_start, float middle_length, float length) {
    const float first = std::clamp(std::floor(middle_start), 0.f, natural - 1);
    const float second = std::clamp(std::ceil(middle_start + middle_length), first + 1, natural);
    const float caps = first + natural - second;
    const float squeeze = caps > length ? length / caps : 1;
    return {{0, first, second, natural}, {0, first * squeeze, length - (natural - second) * squeeze, length}};
}

Transform mirrored(const Transform& transform, Point centre, bool x, bool y) {
    if (!x && !y) return transform;
    // Applied before the given transform: x becomes 2 * centre.x - x, so the bounds land on
    // themselves.
    return transform * Transform{x ? -1.f : 1.f, 0, 0, y ? -1.f : 1.f, x ? 2 * centre.x : 0, y ? 2 * centre.y : 0};
}

}  // namespace

void Picture::load(const std::string& name) {
    file = name;
    texture = TextureCache::instance().load(name);
    source = {{}, texture ? texture->size() : Size()};
}

void Picture::draw(Renderer& renderer, const Transform& transform, Rect bounds, Color color,
                   std::uint8_t opacity) const {
    // For a side below one pixel the clamp limits in cut() would cross.
    if (!texture || source.width < 1 || source.height < 1) return;
    const Transform placed = mirrored(transform, bounds.centre(), flip_x, flip_y);
    if (!nine_slice || bounds.size() == size()) return renderer.draw(*texture, source, bounds, placed, color, opacity);

    const Rect thirds{source.width / 3, source.height / 3, source.width / 3, source.height / 3};
    const Rect middle = cap_insets.empty() ? thirds : cap_insets;
    const Cuts x = cut(source.width, middle.x, middle.width, bounds.width);
    const Cuts y = cut(source.height, middle.y, middle.height, bounds.height);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect from{source.x + x.source[column], source.y + y.source[row],
                            x.source[column + 1] - x.source[column], y.source[row + 1] - y.source[row]};
            // Source rows count down from the top while bounds grow upwards, so row 0 ends at
            // bounds.top().
            const Rect to{bounds.x + x.target[column], bounds.top() - y.target[row + 1],
                          x.target[column + 1] - x.target[column], y.target[row + 1] - y.target[row]};
            renderer.draw(*texture, from, to, placed, color, opacity);
        }
    }
}

void Picture::drawShare(Renderer& renderer, const Transform& transform, Rect bounds, Color color, std::uint8_t opacity,
                        float share) const {
    const Rect shown{bounds.origin(), {bounds.width * share, bounds.height}};
    // The whole grid is fitted into the narrower bounds, so the right cap still shows.
    if (nine_slice) return draw(renderer, transform, shown, color, opacity);
    const Rect part{source.origin(), {source.width * share, source.height}};
    if (texture) renderer.draw(*texture, part, shown, transform, color, opacity);
}

}  // namespace engine
