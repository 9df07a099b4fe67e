// SDL's pixels, owned.
#pragma once

#include <SDL_surface.h>

#include <memory>

#include "engine/render/image.h"

namespace engine {

// Gives the surface back to SDL when its Surface dies, so never free one by hand as well.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::optional<Image> to_image(const Surface& surface);

}  // namespace engine
