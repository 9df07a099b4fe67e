/*
 * Derives the width from the frame's proportions: 1920 by 1080 gives 1137 by 640, the fraction
 * dropped. A frame without height changes nothing.
 */
#include "core/tools/design_resolution.h"

#include <cmath>

#include "core/hall.h"
#include "engine/app/director.h"
#include "engine/app/display.h"

namespace hall {

void fit_design_resolution() {
    constexpr float height = 640;
    const Size frame = Display::instance().getFrameSize();
    if (frame.height <= 0) return;
    Director::instance().setDesignResolution({std::trunc(height / frame.height * frame.width), height});
}

}  // namespace hall
