// Red-packet amounts, which are counted in fen, as the player reads them.
#pragma once

#include <cstdint>
#include <string>

#include "core/hall.h"
#include "engine/base/text.h"

namespace hall {

// 1205 is "12.05元".
inline std::string yuan_text(std::uint32_t fen) { return format("%u.%02u元", fen / 100, fen % 100); }

}  // namespace hall
