#include "engine/base/shared.h"

#include <vector>

#include "engine/base/ref.h"

namespace engine {

namespace {

// Never destroyed: what a program leaves running at its exit stays reachable.
auto& g_steps = *new std::vector<void (*)()>;

}  // namespace

void at_shutdown(void (*step)()) { g_steps.push_back(step); }

void destroy_shared_objects() {
    for (Ref::drainAutoreleasePool(); !g_steps.empty(); Ref::drainAutoreleasePool()) {
        const auto step = g_steps.back();
        g_steps.pop_back();
        step();
    }
}

}  // namespace engine
