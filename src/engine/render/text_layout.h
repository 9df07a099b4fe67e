// A text broken into lines of the system's face. Measures do not depend on the window's size.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

struct TextLayout {
    struct Line {
        std::u32string characters;
        float width = 0;
    };

    std::vector<Line> lines;
    float line_height = 0;
    Size size;

    // Breaks at "\n", and where a line would pass `max_width` when that is positive.
    static TextLayout of(const std::string& text, int font_size, float max_width = 0);
};

}  // namespace engine
