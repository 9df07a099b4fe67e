// How far a download has come.
#pragma once

#include <cstdint>

namespace hall {

// 0 while the total is unknown.
constexpr int percent_of(std::int64_t done, std::int64_t total) {
    return total == 0 ? 0 : static_cast<int>(done * 100 / total);
}

}  // namespace hall
