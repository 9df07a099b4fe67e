// The resident megabytes of the hall at rest, in the lobby or at a table, whichever holds more, beyond those of a
// program that has only cleared such a window.
#include <algorithm>

#include "memory_use.h"

namespace {

bench::Reading measure() {
    const auto use = bench::measure_memory_use();
    return std::max(use.lobby, use.table) - use.bare;
}

const bench::Figure figure{"memory", 65, measure};

}  // namespace
