// Turns layers into a picture: places each one, unfolds styles into shapes and applies the effects.
#pragma once

#include "box.h"
#include "image.h"
#include "table.h"

namespace skin {

Image paint_picture(const Table& table, const std::vector<Layer>& layers, const Box& box);

}  // namespace skin
