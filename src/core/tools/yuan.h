// Red-packet amounts, which are counted in fen, as the player reads them.
#pragma once

#include <cstdint>
#include <string>

#include "core/hall.h"
#include "engine/base/text.h"

namespace hall {

// 1205 is "12.05元", and -5 is "-0.05元": a balance that a server has taken below zero reads as one.
inline std::string yuan_text(std::int64_t fen) {
    const auto size = fen < 0 ? 0 - static_cast<std::uint64_t>(fen) : static_cast<std::uint64_t>(fen);
    return format("%s%llu.%02llu元", fen < 0 ? "-" : "", static_cast<unsigned long long>(size / 100),
                  static_cast<unsigned long long>(size % 100));
}

}  // namespace hall
