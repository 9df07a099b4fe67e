// What the profile page and its nickname row look like.
#pragma once

#include <string>

#include "core/hall.h"
#include "engine/base/geometry.h"

namespace hall::profile_look {

inline constexpr Color ink{175, 94, 22};

inline std::string picture(const std::string& name) { return "common_new/usercenter/" + name + ".png"; }

}  // namespace hall::profile_look
