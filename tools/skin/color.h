// Colours and gradients as the tables write them.
#pragma once

#include <cairo.h>

#include "box.h"
#include "table.h"

namespace skin {

struct Color {
    double red, green, blue, alpha;
};

// RRGGBB, RRGGBBAA or a name, then any of "+30" (lighter), "-30" (darker) and "/30" (opacity), in percent.
Color parse_color(const Table& table, const std::string& text);

// Sets the source to one colour, or to a gradient over the box: "[across:|diagonal:|radial:]colour[@place],...".
void set_paint(cairo_t* cr, const Table& table, const std::string& text, const Box& box);

}  // namespace skin
