// The most that the hall held resident on its way to the lobby, or from there to a table and through a hand, beyond
// the most that a program held that has only cleared such a window.
#include <algorithm>

#include "memory_use.h"

namespace {

bench::Reading measure() {
    const auto use = bench::measure_memory_use();
    return std::max(use.lobby_peak, use.table_peak) - use.bare_peak;
}

const bench::Figure figure{"memory_peak", 70, measure};

}  // namespace
