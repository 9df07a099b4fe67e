/*
 * Answers from the system's clocks unless a replacement is set.
 */
#include "engine/base/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <random>

namespace engine {

namespace {

std::atomic<const Clock*> g_clock = nullptr;
std::mt19937 g_random{std::random_device{}()};

}  // namespace

void set_clock(const Clock* clock) { g_clock = clock; }

double steady_seconds() {
    // Read once into a local, so that a change of clock between the test and the call cannot yield
    // null.
    if (const Clock* clock = g_clock) return clock->steady();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t epoch_seconds() {
    const Clock* clock = g_clock;
    return clock ? clock->epoch() : std::time(nullptr);
}

std::int64_t epoch_milliseconds() {
    // A replacement counts whole seconds, so its milliseconds are multiples of 1000.
    if (const Clock* clock = g_clock) return clock->epoch() * 1000;
    const auto elapsed = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

// The bound is tested first, since a remainder by 0 is undefined. A draw of 23 below 10 gives 3.
int random_below(int bound) { return bound > 0 ? static_cast<int>(g_random() % static_cast<unsigned>(bound)) : 0; }

void seed_random(std::uint32_t seed) { g_random.seed(seed); }

}  // namespace engine
