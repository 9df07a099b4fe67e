// What every style is made of: rect, ellipse, arc, star, poly, path, text and emoji.
#pragma once

#include <cairo.h>

#include "box.h"
#include "table.h"

namespace skin {

// Draws into the box around the origin, taking from the layer the options that the shape knows.
void draw_shape(cairo_t* cr, const Table& table, Layer& layer, const Box& box);

// How far the pen moves over a text in the default face.
double text_advance(const std::string& text, double font_size);

}  // namespace skin
