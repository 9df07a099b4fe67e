// The size in which every screen is laid out.
#pragma once

namespace hall {

// 640 points high, and as wide as the display's shape makes it.
void fit_design_resolution();

}  // namespace hall
