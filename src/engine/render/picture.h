// A texture, or a rectangle of one, that can be drawn at any size: stretched, or as a nine-slice.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

class Renderer;
class Texture;

struct Picture {
    std::string file;
    std::shared_ptr<Texture> texture;
    Rect source;  // pixels from the top left
    bool nine_slice = false;
    Rect cap_insets;  // the part that stretches, from the top left; empty for the middle third
    bool flip_x = false, flip_y = false;

    void load(const std::string& name);
    Size size() const { return source.size(); }
    void draw(Renderer& renderer, const Transform& transform, Rect bounds, Color color, std::uint8_t opacity) const;
    // The left `share` (0 to 1) of it: cut off, or for a nine-slice drawn narrower.
    void drawShare(Renderer& renderer, const Transform& transform, Rect bounds, Color color, std::uint8_t opacity,
                   float share) const;
};

}  // namespace engine
