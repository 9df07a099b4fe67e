// Showing only the rectangles of a window that changed, where the graphics library can.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Shows the given rectangles of the device's screen picture, in pixels from the top left, and leaves the rest of the
// window as it was. The screen's picture then keeps its pixels between presents.
using PartialPresent = std::function<void(const std::vector<Rect>&)>;

// Nothing where the device presents only whole frames, or where presenting whole costs too little to matter.
PartialPresent partial_present_for(SDL_Window* window, SDL_Renderer* device);

}  // namespace engine
