// Makes a head picture from any picture of the user's.
#pragma once

#include "engine/render/image.h"

namespace desktop {

// The largest middle part of that shape, scaled to that size. Neither picture may be empty.
engine::Image fit_picture(const engine::Image& source, int width, int height);

}  // namespace desktop
