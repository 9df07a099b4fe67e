// Showing only the rectangles of a window that changed, where the graphics library can.
#pragma once

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

using PartialPresent = Renderer::PartialPresent;

// Nothing where the device presents only whole frames, or where presenting whole costs too little to matter. The
// screen's picture then keeps its pixels between presents.
PartialPresent partial_present_for(SDL_Window* window, SDL_Renderer* device);

}  // namespace engine
